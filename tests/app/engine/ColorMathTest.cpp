/*
 * Checks the colour conversions: the palette's HSB-to-RGB mapping at chosen points, HSB round
 * trips and greys, and the removal of white from a colour.
 */
#include "ColorMath.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The palette's colour at a point of its 175 x 210 picking area.
Color paletteAt(int x, int y) {
    // Brightness falls from 1 at the top row to 1/210 at y = 209, where 255/210 leaves a red of 1,
    // as the bottom-row cases expect.
    const float brightness = 1.0f - static_cast<float>(y) / 210.0f;
    const float hue = static_cast<float>(x) / 175.0f;
    return ColorMath::HSBtoRGB(hue, 1.0f, brightness);
}

TEST(ColorMath, PaletteColoursAtItsPoints) {
    struct Case {
        int x, y;
        Color expected;
    };
    const std::vector<Case> cases = {
        {0, 0, Color(255, 0, 0)},     {174, 0, Color(255, 0, 9)},    {29, 0, Color(255, 254, 0)},
        {58, 0, Color(3, 255, 0)},    {87, 0, Color(0, 255, 251)},   {116, 0, Color(0, 6, 255)},
        {145, 0, Color(248, 0, 255)}, {100, 100, Color(0, 76, 134)}, {0, 209, Color(1, 0, 0)},
        {174, 209, Color(1, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paletteAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

TEST(ColorMath, HsbRoundTripAndGreys) {
    // With saturation 0 the hue plays no part; 0.5 × 255 = 127.5 comes out as 128.
    EXPECT_EQ(ColorMath::HSBtoRGB(0.3f, 0.0f, 0.5f), Color(128, 128, 128));
    const auto hsb = ColorMath::RGBtoHSB(0, 255, 255);
    EXPECT_FLOAT_EQ(hsb[0], 0.5f);
    EXPECT_FLOAT_EQ(hsb[1], 1.0f);
    EXPECT_FLOAT_EQ(hsb[2], 1.0f);
    EXPECT_FLOAT_EQ(ColorMath::RGBtoHSB(255, 0, 255)[0], 5.0f / 6.0f);
    EXPECT_FLOAT_EQ(ColorMath::RGBtoHSB(0, 0, 0)[1], 0.0f);
}

TEST(ColorMath, WithoutWhite) {
    // The cases expect the smallest channel to reach 0, greys and white to become black, and a
    // colour that already has a zero channel to stay as it is.
    EXPECT_EQ(ColorMath::withoutWhite(Color(100, 50, 50)), Color(63, 0, 0));
    EXPECT_EQ(ColorMath::withoutWhite(Color(200, 100, 50)), Color(187, 63, 0));
    EXPECT_EQ(ColorMath::withoutWhite(Color(255, 255, 255)), Color(0, 0, 0));
    EXPECT_EQ(ColorMath::withoutWhite(Color(128, 128, 128)), Color(0, 0, 0));
    EXPECT_EQ(ColorMath::withoutWhite(Color(255, 128, 0)), Color(255, 128, 0));
}

} // namespace
