#pragma once

#include "Color.h"

#include <array>

// Colour conversions of the colour chooser, in single precision as the
// palette and the slider need them to the last unit.
class ColorMath final {
public:
    ColorMath() = delete;

    // A channel value from 0 to 1 as 8 bits: the integer part of v * 255 + 0.5.
    static int toByte(float v);
    // A colour from hue (any real, its fraction used), saturation and
    // brightness, each 0 to 1.
    static Color HSBtoRGB(float hue, float saturation, float brightness);
    // Hue, saturation and brightness, each 0 to 1, of 8-bit channels.
    static std::array<float, 3> RGBtoHSB(int red, int green, int blue);
    // The colour with its white part taken out: the smallest channel becomes
    // 0, a channel of 255 stays 255; white gives black.
    static Color withoutWhite(Color c);
};
