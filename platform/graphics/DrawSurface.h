#pragma once

#include "Color.h"

#include <string>

// What the colour-code reader needs from a drawing surface: a drawing colour
// and text drawn with its baseline at a point. The toolkit layer adapts its
// graphics object to this; tests record the calls.
class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    virtual void setColor(Color c) = 0;
    virtual void drawString(const std::u16string& text, int x, int baselineY) = 0;
};
