/*
 * Converts colours between 8-bit RGB channels and single-precision hue, saturation and brightness,
 * and strips the white part from a colour. The functions are stateless and independent of each
 * other, so they can be called in any order; HSBtoRGB rounds each of its channels through toByte.
 */
#include "ColorMath.h"

#include <algorithm>
#include <cmath>

int ColorMath::toByte(float v) {
    // Adding 0.5 before truncating rounds to nearest; for example, 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<int>(v * 255.0f + 0.5f);
}

Color ColorMath::HSBtoRGB(float hue, float saturation, float brightness) {
    // With no saturation every channel equals brightness, and the hue is ignored.
    if (saturation == 0.0f) {
        const int v = toByte(brightness);
        return Color(v, v, v);
    }
    // Only the hue's fraction counts, so -0.25 acts as 0.75 and gives h = 4.5. The integer part of
    // h picks one of six sectors, and f is the position inside that sector.
    const float h = (hue - std::floor(hue)) * 6.0f;
    const float f = h - std::floor(h);
    const float p = brightness * (1.0f - saturation);
    const float q = brightness * (1.0f - saturation * f);
    const float t = brightness * (1.0f - saturation * (1.0f - f));
    float r = 0, g = 0, b = 0;
    // In each sector, one channel is at full brightness and one is at the floor p. The third
    // channel rises (t) or falls (q) with f.
    switch (static_cast<int>(h)) {
    case 0:
        r = brightness, g = t, b = p;
        break;
    case 1:
        r = q, g = brightness, b = p;
        break;
    case 2:
        r = p, g = brightness, b = t;
        break;
    case 3:
        r = p, g = q, b = brightness;
        break;
    case 4:
        r = t, g = p, b = brightness;
        break;
    case 5:
        r = brightness, g = p, b = q;
        break;
    default:
        break;
    }
    return Color(toByte(r), toByte(g), toByte(b));
}

std::array<float, 3> ColorMath::RGBtoHSB(int red, int green, int blue) {
    const int cmax = std::max({red, green, blue});
    const int cmin = std::min({red, green, blue});
    const float brightness = static_cast<float>(cmax) / 255.0f;
    // Black has cmax 0, and saturation is set to 0 to avoid dividing by it.
    const float saturation =
        cmax != 0 ? static_cast<float>(cmax - cmin) / static_cast<float>(cmax) : 0.0f;
    float hue = 0.0f;
    if (saturation != 0.0f) {
        const auto span = static_cast<float>(cmax - cmin);
        const float rc = static_cast<float>(cmax - red) / span;
        const float gc = static_cast<float>(cmax - green) / span;
        const float bc = static_cast<float>(cmax - blue) / span;
        // When channels tie, red is checked before green. For example, (255, 128, 0) gives bc - gc
        // = 1 - 127/255, and dividing by 6 gives a hue of about 0.084.
        if (red == cmax) {
            hue = bc - gc;
        } else if (green == cmax) {
            hue = 2.0f + rc - bc;
        } else {
            hue = 4.0f + gc - rc;
        }
        hue = hue / 6.0f;
        // Red at the maximum with blue above green gives a negative hue, which wraps into 0 to 1.
        if (hue < 0.0f) {
            hue = hue + 1.0f;
        }
    }
    return {hue, saturation, brightness};
}

Color ColorMath::withoutWhite(Color c) {
    const int m = std::min({c.red, c.green, c.blue});
    // Pure white would make the divisor 255 - m zero.
    if (m >= 255) {
        return Color(0, 0, 0);
    }
    auto strip = [m](int v) {
        // For example, (255, 128, 64) has m = 64. Red stays 255, green becomes 128 - int(127 * 64
        // / 191) = 86, and blue becomes 64 - 64 = 0.
        return v - static_cast<int>(static_cast<double>(255 - v) * m / (255 - m));
    };
    return Color(strip(c.red), strip(c.green), strip(c.blue));
}
