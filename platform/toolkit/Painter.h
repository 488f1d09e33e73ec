#pragma once

#include "Color.h"
#include "Font.h"

#include <string>

class Picture;

// The backend's drawing on one component's native area, in whole pixels
// without anti-aliasing.
class Painter {
public:
    Painter() = default;
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    virtual ~Painter() = default;

    // Moves the origin by (dx, dy).
    virtual void translate(int dx, int dy) = 0;
    virtual void setFont(const Font& font) = 0;
    // Covers width x height pixels.
    virtual void fillRect(int x, int y, int width, int height, Color c) = 0;
    virtual void drawText(const std::u16string& text, int x, int baselineY, Color c) = 0;
    virtual void drawPicture(const Picture& picture, int x, int y) = 0;
};
