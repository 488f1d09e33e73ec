/*
 * Turns the toolkit's drawing calls into filled rectangles, text and pictures on a Painter. The
 * current colour is kept here, and each font change goes straight to the painter. Lines and
 * outlines are built from spans, which are boxes one pixel wide that include both end points. An
 * image is drawn only when it has pixels, and its observer is registered before that check.
 */
#include "Graphics.h"

#include "BorderShades.h"
#include "Image.h"
#include "Painter.h"

#include <algorithm>
#include <cstdlib>

Graphics::Graphics(Painter& painter, Color color, const Font& font)
    : painter_(painter), color_(color), font_(font) {
    // The painter gets the font at once, so text drawn before any setFont already uses it.
    painter_.setFont(font_);
}

void Graphics::setColor(Color c) {
    color_ = c;
}

void Graphics::setFont(const Font& font) {
    font_ = font;
    painter_.setFont(font_);
}

// Covers the inclusive box between the two points, in either order: (3, 5) to (1, 5) fills from x
// 1, width abs(1 - 3) + 1 = 3, height 1.
void Graphics::span(int x1, int y1, int x2, int y2, Color c) {
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    painter_.fillRect(left, top, std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1, c);
}

void Graphics::drawLine(int x1, int y1, int x2, int y2) {
    // A horizontal or vertical line, or a single point, is one span rather than a pixel-by-pixel
    // walk.
    if (x1 == x2 || y1 == y2) {
        span(x1, y1, x2, y2, color_);
        return;
    }
    // Bresenham, both end points included.
    const int dx = std::abs(x2 - x1);
    // With dy negative, one error term serves both axes: a step in x adds dy, a step in y adds dx.
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        painter_.fillRect(x1, y1, 1, 1, color_);
        if (x1 == x2 && y1 == y2) {
            break;
        }
        // Both tests may pass in one round, which gives a diagonal step.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void Graphics::drawRect(int x, int y, int width, int height) {
    // Only negative sizes draw nothing. A zero size still draws, as a line or a single pixel,
    // since the edges reach x + width and y + height.
    if (width < 0 || height < 0) {
        return;
    }
    span(x, y, x + width, y, color_);
    span(x, y + height, x + width, y + height, color_);
    span(x, y, x, y + height, color_);
    span(x + width, y, x + width, y + height, color_);
}

void Graphics::fillRect(int x, int y, int width, int height) {
    // Unlike drawRect, a zero size fills nothing, because the painter covers exactly width x
    // height pixels.
    if (width <= 0 || height <= 0) {
        return;
    }
    painter_.fillRect(x, y, width, height, color_);
}

void Graphics::draw3DRect(int x, int y, int width, int height, bool raised) {
    const Color light = brighter(color_);
    const Color dark = darker(color_);
    const Color topLeft = raised ? light : dark;
    const Color bottomRight = raised ? dark : light;
    // The top-left and bottom-left corners take the first shade, and the top-right and
    // bottom-right corners the second. With width 1 the top row is skipped, because its only pixel
    // would lie left of its start; the right column at x + 1 covers that corner.
    span(x, y, x, y + height, topLeft);
    if (width >= 2) {
        span(x + 1, y, x + width - 1, y, topLeft);
    }
    if (width >= 1) {
        span(x + 1, y + height, x + width, y + height, bottomRight);
        if (height >= 1) {
            span(x + width, y, x + width, y + height - 1, bottomRight);
        }
    }
}

void Graphics::drawString(const std::u16string& text, int x, int baselineY) {
    painter_.drawText(text, x, baselineY, color_);
}

void Graphics::drawImage(Image& image, int x, int y, ImageObserver* observer) {
    // Registering the observer loads the file if it is still unread, and it happens even when the
    // image turns out to have no pixels.
    image.addObserver(observer);
    if (const Picture* picture = image.picture()) {
        painter_.drawPicture(*picture, x, y);
    }
}

void Graphics::drawImage(const std::shared_ptr<Image>& image, int x, int y,
                         ImageObserver* observer) {
    // A null pointer draws nothing and registers no observer.
    if (image) {
        drawImage(*image, x, y, observer);
    }
}
