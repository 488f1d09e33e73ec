/*
 * Checks the reader and writer of colour strings, where text between two "$" signs switches the
 * drawing colour. A recording surface serves as both the drawing and the measuring target, so each
 * test sees which pieces were drawn, where, and in which colour. The cases cover hex and named
 * switches, the escaped "$$", going back to the caller's default, unfinished switches and inverted
 * drawing. They also cover run lists that mark the default as empty, and reading a string in parts
 * that pass the colour and the unread text from call to call.
 */
#include "ColorString.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const Color D(10, 20, 30); // the caller's default colour in these tests
const Color kRed(255, 0, 0);
const Color kBlue(0, 0, 255);
const Color kWhite(255, 255, 255);
const Color kBlack(0, 0, 0);

// One drawn call: its text, the colour set at that moment and its position; the defaulted equality
// lets whole piece lists be compared.
struct Piece {
    std::u16string text;
    Color color;
    int x;
    int y;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// Records what is drawn; every character is 7 pixels wide.
class RecordingSurface final : public DrawSurface, public TextMetrics {
public:
    // Keeps the latest colour for the next drawString and logs every colour set, including ones
    // that never get drawn with.
    void setColor(Color c) override {
        color = c;
        colorsSet.push_back(c);
    }
    void drawString(const std::u16string& text, int x, int y) override {
        pieces.push_back({text, color, x, y});
    }
    int stringWidth(const std::u16string& text) const override {
        return 7 * static_cast<int>(text.size());
    }

    std::u16string drawnText() const {
        std::u16string all;
        for (const Piece& p : pieces) {
            all += p.text;
        }
        return all;
    }

    Color color;
    std::vector<Color> colorsSet;
    std::vector<Piece> pieces;
};

RecordingSurface draw(const std::u16string& text, bool inverted = false) {
    RecordingSurface s;
    // Every test draws at x = 2, y = 11 with D as the default colour.
    ColorString::drawColorString(s, s, D, text, 2, 11, inverted);
    return s;
}

// Each case: the string, what is drawn, and the colour of every drawn character.
struct ReadCase {
    std::u16string text;
    std::u16string drawn;
    std::vector<Color> colorPerChar;
};

TEST(ColorStringRead, DrawsEachCharacterInItsColour) {
    // Number switches must fit a signed 32-bit value, and its low 24 bits give the colour: -1 and
    // 7FFFFFFF give white, while 1000000 and -80000000 give black. FFFFFFFF, -80000001, a '+'
    // sign, a doubled minus and a leading space fall back to D. A '$' with nothing after it is
    // drawn, but one followed by text swallows the rest as an unfinished switch.
    const std::vector<ReadCase> cases = {
        {u"$FF0000$a", u"a", {kRed}},
        {u"$ff0000$a", u"a", {kRed}},
        {u"$red$a", u"a", {kRed}},
        {u"$$FF0000$$", u"$FF0000$", std::vector<Color>(8, D)},
        {u"$red$x$blue$y", u"xy", {kRed, kBlue}},
        {u"$red$x$ $y", u"xy", {kRed, D}},
        {u"$DEFAULT$d", u"d", {D}},
        {u"$ $d", u"d", {D}},
        {u"$FFFFFFFF$d", u"d", {D}},
        {u"$+FF$d", u"d", {D}},
        {u"$-1$d", u"d", {kWhite}},
        {u"$0$d", u"d", {kBlack}},
        {u"$1000000$d", u"d", {kBlack}},
        {u"$-80000000$d", u"d", {kBlack}},
        {u"$7FFFFFFF$d", u"d", {kWhite}},
        {u"$-80000001$d", u"d", {D}},
        {u"$-$d", u"d", {D}},
        {u"$--1$d", u"d", {D}},
        {u"$ ff$d", u"d", {D}},
        {u"a$", u"a$", {D, D}},
        {u"$$$", u"$$", {D, D}},
        {u"$abc", u"", {}},
        {u"$FF0000$a$b", u"a", {kRed}},
        {u"", u"", {}},
    };
    for (const ReadCase& c : cases) {
        const RecordingSurface s = draw(c.text);
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(s.drawnText(), c.drawn);
        std::vector<Color> perChar;
        for (const Piece& p : s.pieces) {
            // Spreads each piece's colour over its characters, so how the text was split into
            // pieces does not affect the comparison.
            perChar.insert(perChar.end(), p.text.size(), p.color);
        }
        EXPECT_EQ(perChar, c.colorPerChar);
        // The measured length must equal the count of drawn characters in every case.
        EXPECT_EQ(ColorString::getColorStringLength(c.text),
                  static_cast<std::int32_t>(c.drawn.size()));
    }
}

TEST(ColorStringRead, UnfinishedSwitchStillChangesTheColour) {
    // Hex "abc" is 0x000ABC, so green 0x0A = 10 and blue 0xBC = 188; the trailing "$b" of the
    // second string gives blue 11 the same way.
    EXPECT_EQ(draw(u"$abc").colorsSet.back(), Color(0, 10, 188));
    EXPECT_EQ(draw(u"$FF0000$a$b").colorsSet.back(), Color(0, 0, 11));
}

TEST(ColorStringRead, EachTokenIsDrawnAndMeasuredByItself) {
    // At 7 pixels a character: "ab" is at 2, the escaped "$" at 2 + 14 = 16 and "c" at 23. The
    // switch takes no width, so "de" is at 30 and the trailing lone "$" at 44.
    const RecordingSurface s = draw(u"ab$$c$red$de$");
    const std::vector<Piece> expected = {
        {u"ab", D, 2, 11},     {u"$", D, 16, 11},    {u"c", D, 23, 11},
        {u"de", kRed, 30, 11}, {u"$", kRed, 44, 11},
    };
    EXPECT_EQ(s.pieces, expected);
}

TEST(ColorStringRead, InvertedDrawsEveryColourInverted) {
    const RecordingSurface s = draw(u"a$red$b$ $c", true);
    ASSERT_EQ(s.pieces.size(), 3u);
    EXPECT_EQ(s.pieces[0].color, ColorString::invert(D));
    // Red inverted is 0, 255, 255.
    EXPECT_EQ(s.pieces[1].color, Color(0, 255, 255));
    EXPECT_EQ(s.pieces[2].color, ColorString::invert(D));
}

TEST(ColorStringRead, LengthCountsDrawnCharactersOnly) {
    // Only "a", the escaped "$" and "b" count; the three switches add nothing.
    EXPECT_EQ(ColorString::getColorStringLength(u"$FF0000$a$80007F$$$$0100FE$b"), 3);
    EXPECT_EQ(ColorString::getColorStringLength(u"a$"), 2);
    EXPECT_EQ(ColorString::getColorStringLength(u"$$"), 1);
    EXPECT_EQ(ColorString::getColorStringLength(u""), 0);
    EXPECT_EQ(ColorString::getColorStringLength(u"$FF0000$"), 0);
}

TEST(ColorStringRead, RunsMarkTheDefaultColourAsEmpty) {
    // Both "$ $" and "$DEFAULT$" go back to the default, which a run reports as no colour.
    const std::vector<ColorString::Run> runs = ColorString::readRuns(u"a$red$b$ $c$DEFAULT$d");
    const std::vector<ColorString::Run> expected = {
        {u"a", std::nullopt}, {u"b", kRed}, {u"c", std::nullopt}, {u"d", std::nullopt}};
    EXPECT_EQ(runs, expected);
}

// The pieces without copies are the runs, and a six-character switch read as
// hex digits names the colour parseColorName gives (names that look like hex
// and lower case included).
TEST(ColorStringRead, ForEachRunGivesTheRuns) {
    const std::vector<std::u16string> texts = {u"a$red$b$ $c$DEFAULT$d",
                                               u"$FF0000$a$80007F$$$$0100FE$b",
                                               u"$ff8000$x$ORANGE$y$YELLOW$z",
                                               u"$0000fG$u$12345$v$1234567$w$-00001$q",
                                               u"$$a$",
                                               u"$abcdef"};
    for (const std::u16string& text : texts) {
        std::vector<ColorString::Run> seen;
        // forEachRun hands over each piece with its colour, and the pieces must match readRuns,
        // including for escaped and unfinished switches.
        ColorString::forEachRun(text,
                                [&](std::u16string_view piece, const std::optional<Color>& color) {
                                    seen.push_back({std::u16string(piece), color});
                                });
        EXPECT_EQ(seen, ColorString::readRuns(text));
    }
    for (const std::u16string name : {u"ff8000", u"ABCDEF", u"0a0B0c", u"ORANGE", u"YELLOW"}) {
        std::optional<Color> seen;
        ColorString::forEachRun(
            u"$" + name + u"$x",
            [&](std::u16string_view, const std::optional<Color>& color) { seen = color; });
        EXPECT_EQ(seen, ColorString::parseColorName(name));
    }
}

// A string read part by part, each part cut anywhere (inside "$$" and inside
// a switch too), draws the same characters in the same colours.
TEST(ColorStringRead, PartsReadAsTheWhole) {
    const std::u16string text = u"a$red$bc$$d$ $e$FF8000$f$$$00ff00$gh$DEFAULT$i$blue";
    auto flatten = [](const std::vector<ColorString::Run>& runs) {
        std::vector<std::pair<char16_t, std::optional<Color>>> drawn;
        for (const ColorString::Run& run : runs) {
            for (char16_t c : run.text) {
                drawn.emplace_back(c, run.color);
            }
        }
        return drawn;
    };
    const auto whole = flatten(ColorString::readRuns(text));
    for (std::size_t cut1 = 0; cut1 <= text.size(); ++cut1) {
        // cut2 steps by 3 from cut1, which keeps the number of cut pairs small while every offset
        // is still tried as a first cut.
        for (std::size_t cut2 = cut1; cut2 <= text.size(); cut2 += 3) {
            std::vector<ColorString::Run> runs;
            std::optional<Color> current;
            std::u16string unread;
            const std::vector<std::u16string_view> parts = {
                std::u16string_view(text).substr(0, cut1),
                std::u16string_view(text).substr(cut1, cut2 - cut1),
                std::u16string_view(text).substr(cut2)};
            for (std::size_t k = 0; k < parts.size(); ++k) {
                unread += parts[k];
                // The flag says whether this is the final part. The return value is how many units
                // were consumed; whatever is left, such as a half-read switch, stays in unread for
                // the next call, while current carries the colour across calls.
                const std::size_t read = ColorString::forEachRunOfPart(
                    unread, k + 1 == parts.size(), current,
                    [&](std::u16string_view piece, const std::optional<Color>& color) {
                        runs.push_back({std::u16string(piece), color});
                    });
                unread.erase(0, read);
            }
            EXPECT_TRUE(unread.empty());
            EXPECT_EQ(flatten(runs), whole) << cut1 << " " << cut2;
        }
    }
}

TEST(ColorStringColor, NamesHexAndDefaults) {
    const Color other(1, 2, 3);
    struct Case {
        std::u16string name;
        Color expected;
    };
    const std::vector<Case> cases = {
        {u"orange", Color(255, 200, 0)},
        {u"Orange", Color(255, 200, 0)},
        {u"WHITE", kWhite},
        {u"lightgray", Color(192, 192, 192)},
        {u"gray", Color(128, 128, 128)},
        {u"darkgray", Color(64, 64, 64)},
        {u"black", kBlack},
        {u"pink", Color(255, 175, 175)},
        {u"yellow", Color(255, 255, 0)},
        {u"green", Color(0, 255, 0)},
        {u"magenta", Color(255, 0, 255)},
        {u"cyan", Color(0, 255, 255)},
        {u"blue", kBlue},
        {u"default", other},
        {u" FF0000", other},
        {u"FF0000 ", other},
        {u"", other},
        {u"grey", other},
        {u"12aBcD", Color(0x12, 0xAB, 0xCD)},
        {u"wh\u0131te", kWhite}, // dotless i upper-cases to I
        {u"\uFF11", other},      // a full-width digit is no hex digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        // Names ignore case, "default" and unknown names give the fallback, spaces are not
        // trimmed, and six hex digits in either case name a colour directly.
        EXPECT_EQ(ColorString::getColor(c.name, other), c.expected);
    }
}

TEST(ColorStringColor, Col2StrAndInvert) {
    // col2Str writes lower-case hex without leading zeros between two "$" signs.
    EXPECT_EQ(ColorString::col2Str(kBlack), u"$0$");
    EXPECT_EQ(ColorString::col2Str(kBlue), u"$ff$");
    EXPECT_EQ(ColorString::col2Str(kRed), u"$ff0000$");
    EXPECT_EQ(ColorString::col2Str(Color(0, 0x0A, 0xBC)), u"$abc$");
    EXPECT_EQ(ColorString::invert(kWhite), kBlack);
    // invert subtracts each channel from 255: 255 - 36 = 219 and 255 - 74 = 181.
    EXPECT_EQ(ColorString::invert(Color(0, 36, 74)), Color(255, 219, 181));
    EXPECT_EQ(ColorString::delimChar, u"$");
}

} // namespace
