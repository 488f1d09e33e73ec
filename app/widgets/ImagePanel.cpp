/*
 * Draws an optional shared image centred in the panel. It reads the image's size at each paint,
 * because the size can be unknown until the image loads; without an image it paints nothing.
 */
#include "ImagePanel.h"

#include "Graphics.h"
#include "Image.h"

#include <utility>

ImagePanel::ImagePanel(std::shared_ptr<Image> image) : img(std::move(image)) {}

void ImagePanel::paint(Graphics& g) {
    if (!img) {
        return;
    }
    const int h = height();
    const int w = width();
    ih = img->getHeight(this);
    iw = img->getWidth(this);
    g.drawImage(*img, (w - iw) >> 1, (h - ih) >> 1, this);
}

void ImagePanel::update(Graphics& g) {
    paint(g);
}

Size ImagePanel::preferredSize() {
    if (!img) {
        return {32, 32};
    }
    return {img->getWidth(this), img->getHeight(this)};
}
