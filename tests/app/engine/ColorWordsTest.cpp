/*
 * Checks the words a colour is given: black, white and the greys, the twelve hues at full
 * strength, darker and whiter forms, and a spoken form that leads with the hex value.
 */
#include "ColorWords.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both sides are compared as UTF-8, so a failure message shows the accented words as text.
std::string utf8(const std::u16string& s) {
    return Utf8::encode(s);
}

TEST(ColorWords, NamesHueAndLightness) {
    struct Case {
        Color color;
        std::u16string words;
    };
    // The hue edges follow from the channels: 255, 63, 0 lies at 60 × 63/255 ≈ 14.8 degrees and
    // 255, 65, 0 at about 15.3, so the name changes at 15 degrees.
    const std::vector<Case> cases = {
        // Black, white and the greys, whatever faint tint they carry.
        {Color(0, 0, 0), u"fekete"},
        {Color(30, 0, 0), u"fekete"},
        {Color(255, 255, 255), u"fehér"},
        {Color(250, 245, 255), u"fehér"},
        {Color(64, 64, 64), u"sötétszürke"},
        {Color(128, 128, 128), u"szürke"},
        {Color(192, 192, 192), u"világosszürke"},
        // The twelve hues at full strength, and the edges between two.
        {Color(255, 0, 0), u"piros"},
        {Color(255, 128, 0), u"narancs"},
        {Color(255, 255, 0), u"sárga"},
        {Color(128, 255, 0), u"sárgászöld"},
        {Color(0, 255, 0), u"zöld"},
        {Color(0, 255, 128), u"smaragdzöld"},
        {Color(0, 255, 255), u"ciánkék"},
        {Color(0, 128, 255), u"azúrkék"},
        {Color(0, 0, 255), u"kék"},
        {Color(128, 0, 255), u"ibolya"},
        {Color(255, 0, 255), u"bíbor"},
        {Color(255, 0, 128), u"rózsaszín"},
        {Color(255, 0, 9), u"piros"},    // the palette's right edge
        {Color(255, 63, 0), u"piros"},   // just below 15 degrees
        {Color(255, 65, 0), u"narancs"}, // just above
        {Color(0, 255, 251), u"ciánkék"},
        // Darker (the palette's lower half) and whiter (the strip).
        {Color(128, 0, 0), u"sötét piros"},
        {Color(0, 0, 100), u"sötét kék"},
        {Color(100, 70, 70), u"sötét szürkés piros"},
        {Color(150, 75, 0), u"barna"},
        {Color(90, 45, 0), u"sötét barna"},
        {Color(128, 128, 255), u"világos kék"},
        {Color(200, 162, 249), u"világos ibolya"},
        {Color(255, 220, 220), u"halvány piros"},
        {Color(128, 255, 255), u"világos ciánkék"},
    };
    // Each failure message carries the colour's three channels.
    for (const Case& c : cases) {
        EXPECT_EQ(utf8(ColorWords::name(c.color)), utf8(c.words))
            << int{c.color.red} << "," << int{c.color.green} << "," << int{c.color.blue};
    }
}

// The spoken form is '#', the six upper-case hex digits, a comma and a space, and then the name.
TEST(ColorWords, SpokenFormStartsWithTheExactHexValue) {
    EXPECT_EQ(utf8(ColorWords::spoken(Color(0, 255, 255))), "#00FFFF, ciánkék");
    EXPECT_EQ(utf8(ColorWords::spoken(Color(200, 162, 249))), "#C8A2F9, világos ibolya");
    EXPECT_EQ(utf8(ColorWords::spoken(Color(0, 0, 0))), "#000000, fekete");
}

} // namespace
