#pragma once

#include "Color.h"
#include "DrawSurface.h"
#include "Font.h"
#include "FontMetrics.h"

#include <memory>
#include <string>

class Image;
class ImageObserver;
class Painter;

// Drawing on a component, in the component's own coordinates, with a current
// colour and font. Nothing is anti-aliased: every shape covers whole pixels.
// Rectangle outlines and lines include their end points; fillRect covers
// width x height pixels.
class Graphics final : public DrawSurface {
public:
    // Draws through the backend's `painter`, whose origin is the
    // component's (0, 0).
    Graphics(Painter& painter, Color color, const Font& font);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void setColor(Color c) override;
    Color getColor() const { return color_; }
    void setFont(const Font& font);
    const Font& getFont() const { return font_; }
    FontMetrics getFontMetrics() const { return FontMetrics(font_); }

    void drawLine(int x1, int y1, int x2, int y2);
    void drawRect(int x, int y, int width, int height);
    void fillRect(int x, int y, int width, int height);
    // Covers x to x + width and y to y + height. Raised: left column and top
    // row in the brighter shade of the current colour, bottom row and right
    // column in the darker shade; sunken swaps the shades.
    void draw3DRect(int x, int y, int width, int height, bool raised);
    void drawString(const std::u16string& text, int x, int baselineY) override;
    // Draws the image's current frame with its top-left corner at (x, y);
    // an image without pixels draws nothing. The observer is told of new frames.
    void drawImage(Image& image, int x, int y, ImageObserver* observer);
    void drawImage(const std::shared_ptr<Image>& image, int x, int y, ImageObserver* observer);

private:
    void span(int x1, int y1, int x2, int y2, Color c); // horizontal or vertical

    Painter& painter_;
    Color color_;
    Font font_;
};
