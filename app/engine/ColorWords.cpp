#include "ColorWords.h"

#include "RvRender.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Twelve hues, each the 30 degrees around its centre, from red (0) on.
constexpr std::array<const char16_t*, 12> hues = {
    u"piros",   u"narancs", u"sárga", u"sárgászöld", u"zöld",  u"smaragdzöld",
    u"ciánkék", u"azúrkék", u"kék",   u"ibolya",     u"bíbor", u"rózsaszín",
};

// Hue in degrees (0 to 360) of channels with max > min.
double hueDegrees(int r, int g, int b, int max, int min) {
    const double span = max - min;
    double h = 0;
    if (max == r) {
        h = 60.0 * (g - b) / span;
    } else if (max == g) {
        h = 60.0 * (b - r) / span + 120.0;
    } else {
        h = 60.0 * (r - g) / span + 240.0;
    }
    return h < 0 ? h + 360.0 : h;
}

} // namespace

std::u16string ColorWords::name(Color c) {
    const int max = std::max({c.red, c.green, c.blue});
    const int min = std::min({c.red, c.green, c.blue});
    // Brightness and saturation as the palette (brightness) and the
    // whiteness strip (saturation) set them.
    const double brightness = max / 255.0;
    const double saturation = max == 0 ? 0.0 : static_cast<double>(max - min) / max;
    if (brightness < 0.15) {
        return u"fekete";
    }
    if (saturation < 0.12) {
        if (brightness >= 0.93) {
            return u"fehér";
        }
        if (brightness < 0.4) {
            return u"sötétszürke";
        }
        return brightness < 0.7 ? u"szürke" : u"világosszürke";
    }
    const double h = hueDegrees(c.red, c.green, c.blue, max, min);
    const auto index = static_cast<std::size_t>(std::floor((h + 15.0) / 30.0)) % hues.size();
    // A dark orange is what a listener knows as brown.
    if (h >= 15.0 && h < 45.0 && brightness < 0.7) {
        return brightness < 0.45 ? u"sötét barna" : u"barna";
    }
    std::u16string lightness;
    if (brightness < 0.7) {
        lightness = saturation < 0.4 ? u"sötét szürkés " : u"sötét ";
    } else if (saturation < 0.3) {
        lightness = u"halvány ";
    } else if (saturation < 0.7) {
        lightness = u"világos ";
    }
    const std::u16string hue = hues[index];
    return lightness + hue;
}

std::u16string ColorWords::spoken(Color c) {
    return u"#" + RvRender::ints2hex(c) + u", " + name(c);
}
