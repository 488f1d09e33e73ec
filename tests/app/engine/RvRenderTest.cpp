#include "RvRender.h"

#include "ColorString.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

const Color kRed(255, 0, 0);
const Color kGreen(0, 255, 0);
const Color kBlue(0, 0, 255);
const Color kYellow(255, 255, 0);
const Color kWhite(255, 255, 255);
const Color kBlack(0, 0, 0);

std::u16string render(const std::u16string& text, int mode, Color c1, Color c2 = kBlack,
                      Color c3 = kBlack) {
    const std::array<Color, 3> colors{c1, c2, c3};
    return RvRender::mainRender(text, mode, colors);
}

std::u16string repeat(const std::u16string& s, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i) {
        out += s;
    }
    return out;
}

std::string narrow(const std::u16string& s) {
    return Utf8::encode(s);
}

struct RenderCase {
    std::u16string text;
    int mode;
    std::array<Color, 3> colors;
    std::u16string expected;
};

TEST(RvRender, MethodsGiveTheExactCodes) {
    const std::vector<RenderCase> cases = {
        {u"abc", 2, {kRed, kBlue, kBlack}, u"$FF0000$a$80007F$b$0100FE$c"},
        {u"a b", 2, {kRed, kBlue, kBlack}, u"$FF0000$a $0100FE$b"},
        {u"abcd", 2, {kRed, kBlue, kBlack}, u"$FF0000$a$AA0055$b$5500AA$c$0000FF$d"},
        {u"hello", 2, {kWhite, kBlack, kBlack}, u"$FFFFFF$h$C0C0C0$e$818181$l$424242$l$030303$o"},
        {u"abc", 3, {kRed, kBlue, kBlack}, u"$FF0000$a$0000FF$b$FF0000$c"},
        {u"abcd", 3, {kRed, kBlue, kBlack}, u"$FF0000$a$0000FF$b$7F0080$c$FF0000$d"},
        {u"abcde", 3, {kRed, kBlue, kBlack}, u"$FF0000$a$80007F$b$0100FE$c$7F0080$d$FF0000$e"},
        {u"abc", 4, {kRed, kGreen, kBlue}, u"$FF0000$a$00FF00$b$0000FF$c"},
        {u"abcde", 4, {kRed, kGreen, kBlue}, u"$FF0000$a$807F00$b$01FE00$c$00807F$d$0000FF$e"},
        {u"a$b", 2, {kRed, kBlue, kBlack}, u"$FF0000$a$80007F$$$$0100FE$b"},
        {u"a$b", 1, {kRed, kBlue, kBlack}, u"$FF0000$a$b"},
        {u"xy", 0, {kRed, kBlue, kBlack}, u"xy"},
        {u"xy", 3, {kRed, kBlue, kBlack}, u"$FF0000$x$0000FF$y"},
        {u"xy", 4, {kRed, kBlue, kBlack}, u"$FF0000$x$0000FF$y"},
        {u"xy", 5, {kRed, kBlue, kBlack}, u"$FF0000$x$0000FF$y"},
        {u"xy", 7, {kRed, kBlue, kBlack}, u"$FF0000$x$0000FF$y"},
        {u"xy", -1, {kRed, kBlue, kBlack}, u"$FF0000$xy"},
        {u"  ", 2, {kRed, kBlue, kBlack}, u"  "},
        {u"a b c", 6, {kRed, kBlue, kBlack}, u"$FF0000$a b c"},
        {u"a$b", 0, {kRed, kBlue, kBlack}, u"a$b"},
        {u"", 2, {kRed, kBlue, kBlack}, u""},
        // 255 to 0 over three characters stops short on the side of the start.
        {u"abc", 2, {kRed, kBlack, kBlack}, u"$FF0000$a$800000$b$010000$c"},
        // Method 3 with a middle space: the single last leg gets its code.
        {u"ab ", 3, {kRed, kBlue, kBlack}, u"$FF0000$a$0000FF$b$FF0000$ "},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(narrow(c.text) + " method " + std::to_string(c.mode));
        EXPECT_EQ(narrow(RvRender::mainRender(c.text, c.mode, c.colors)), narrow(c.expected));
    }
}

TEST(RvRender, OneCharacterAlwaysGetsColourOne) {
    for (int mode : {-3, 0, 1, 2, 3, 4, 5, 9}) {
        EXPECT_EQ(render(u"x", mode, kRed, kBlue), u"$FF0000$x") << mode;
        EXPECT_EQ(render(u" ", mode, kRed, kBlue), u"$FF0000$ ") << mode;
        EXPECT_EQ(render(u"$", mode, kRed, kBlue), u"$FF0000$$") << mode;
    }
}

TEST(RvRender, TooFewColoursGiveEmptyText) {
    const std::array<Color, 2> two{kRed, kBlue};
    EXPECT_EQ(RvRender::mainRender(u"abc", 2, two), u"");
    const std::array<Color, 6> six{kRed, kBlue, kRed, kBlue, kRed, kBlue};
    EXPECT_EQ(RvRender::mainRender(u"p", u"abc", u"s", 1, 2, 1, six), u"");
}

TEST(RvRender, ExtraColoursAreIgnored) {
    const std::array<Color, 7> seven{kRed, kBlue, kGreen, kWhite, kWhite, kWhite, kWhite};
    EXPECT_EQ(RvRender::mainRender(u"abc", 2, seven), u"$FF0000$a$80007F$b$0100FE$c");
}

TEST(RvRender, SevenColourFormJoinsPrefixTextAndSuffix) {
    const std::array<Color, 7> colors{kRed, kBlue, kBlack, kGreen, kYellow, kWhite, kBlack};
    EXPECT_EQ(narrow(RvRender::mainRender(u"/me ", u"abc", u"!", 2, 3, 1, colors)),
              "$00FF00$/$55FF00$m$AAFF00$e $FF0000$a$0000FF$b$FF0000$c$FFFFFF$!");
}

TEST(RvRender, SevenColourFormUsesBlackAsThirdColourOfPrefixAndSuffix) {
    const std::array<Color, 7> colors{kRed, kBlue, kBlack, kGreen, kYellow, kWhite, kGreen};
    EXPECT_EQ(narrow(RvRender::mainRender(u"abc", u"", u"abc", 4, 1, 4, colors)),
              "$00FF00$a$FFFF00$b$000000$c$FFFFFF$a$00FF00$b$000000$c");
}

// The budget: 999 bytes at most, 8 per code, the UTF-8 size of each code unit.
TEST(RvRender, BudgetCutsTheRenderShort) {
    // Same colour at both ends, so every code is $FF0000$.
    const std::u16string code = u"$FF0000$";
    const std::u16string a = code + u"a";
    const std::vector<RenderCase> cases = {
        // 111 letters with their codes are 999 bytes; the rest is dropped.
        {repeat(u"a", 112), 2, {kRed, kRed, kBlack}, repeat(a, 111)},
        // The space costs one byte: a final code fits, its letter does not.
        {u" " + repeat(u"a", 111), 2, {kRed, kRed, kBlack}, u" " + repeat(a, 110) + code},
        // Method 1: the code is free, the text is cut at 999 bytes.
        {repeat(u"a", 1000), 1, {kRed, kRed, kBlack}, code + repeat(u"a", 999)},
        // Method 0 counts nothing.
        {repeat(u"a", 1000), 0, {kRed, kRed, kBlack}, repeat(u"a", 1000)},
        // The code of the "$" and the first "$" of its pair fit.
        {repeat(u"a", 110) + u"$", 2, {kRed, kRed, kBlack}, repeat(a, 110) + code + u"$"},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.text.size()) + " characters, method " +
                     std::to_string(c.mode));
        EXPECT_EQ(RvRender::mainRender(c.text, c.mode, c.colors), c.expected);
    }
}

TEST(RvRender, BudgetCountsTwoByteCharacters) {
    // "á" is two bytes: 99 letters with their codes make 990, then a code fits
    // (998) and its letter does not.
    const std::u16string out = render(repeat(u"\u00E1", 100), 2, kRed, kRed);
    EXPECT_EQ(out, repeat(u"$FF0000$\u00E1", 99) + u"$FF0000$");
}

TEST(RvRender, MethodOneCodeIsWrittenEvenWhenTheBudgetIsSpent) {
    const std::array<Color, 7> colors{kRed, kBlue, kBlack, kGreen, kYellow, kWhite, kBlack};
    const std::u16string longPrefix = repeat(u"p", 998);
    const std::u16string out = RvRender::mainRender(longPrefix, u"xyz", u"end", 1, 1, 1, colors);
    // Prefix code and 998 letters (998 bytes); "x" reaches 999, "y" is refused.
    EXPECT_EQ(narrow(out), "$00FF00$" + std::string(998, 'p') + "$FF0000$" + "x" + "$FFFFFF$");
}

TEST(RvRender, OneCharacterLegWithARefusedCodeIsEmpty) {
    const std::array<Color, 7> colors{kRed, kBlue, kBlack, kGreen, kYellow, kWhite, kBlack};
    // The prefix in method 0 is uncounted; a 996-letter prefix in method 1
    // spends 996, the text's first leg takes "a" (code refused at 1004).
    const std::u16string out =
        RvRender::mainRender(repeat(u"p", 996), u"abc", u"", 1, 3, 1, colors);
    EXPECT_EQ(narrow(out), "$00FF00$" + std::string(996, 'p'));
}

TEST(RvRender, SurrogatePairsStayWhole) {
    const std::u16string smile = u"\U0001F642";
    // A gradient writes one code before the pair, not between its halves.
    EXPECT_EQ(narrow(render(u"a" + smile + u"b", 2, kRed, kBlue)),
              narrow(u"$FF0000$a$AA0055$" + smile + u"$0000FF$b"));
    // A pair split between the two legs of method 3 keeps its halves together.
    EXPECT_EQ(narrow(render(u"a" + smile + u"b", 3, kRed, kBlue)),
              narrow(u"$FF0000$a$0000FF$" + smile + u"$FF0000$b"));
    // When the budget admits the first half but not the second, neither is
    // written: 994 one-byte letters, then the pair's halves at 997 and 1000.
    const std::u16string cut = render(repeat(u"a", 994) + smile, 1, kRed);
    EXPECT_EQ(cut, u"$FF0000$" + repeat(u"a", 994));
    EXPECT_EQ(RvRender::mainRenderCounted(repeat(u"a", 994) + smile, 1,
                                          std::array<Color, 3>{kRed, kRed, kRed})
                  .dropped,
              2);
}

TEST(RvRender, ALoneFirstHalfBeforeARefusedPairIsKept) {
    // 109 letters, a lone first half, then a whole pair: the budget refuses
    // the pair's first half (its code would reach 1000); the pair's second
    // half, first in the return leg, is refused too and must not take back
    // the lone half, which its own code precedes.
    const std::u16string text = repeat(u"a", 109) + u"\xD800\xD800\xDC00" + repeat(u"b", 110);
    const std::array<Color, 3> colors{kRed, kBlue, kBlack};
    const RvRender::Outcome out = RvRender::mainRenderCounted(text, 3, colors);
    ASSERT_GE(out.text.size(), 9u);
    EXPECT_EQ(out.text.substr(out.text.size() - 9, 1), u"$");
    EXPECT_EQ(out.text.back(), u'\xD800');
    EXPECT_EQ(out.dropped, 112);
    EXPECT_EQ(std::count(out.text.begin(), out.text.end(), u'$'), 2 * 110);
}

TEST(RvRender, RandomShadesStayInTheirRange) {
    const std::u16string text = repeat(u"abc d$", 20);
    const std::u16string out = render(text, 5, Color(10, 200, 255));
    const std::string s = narrow(out);
    const std::regex code("\\$([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})\\$");
    int codes = 0;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), code); it != std::sregex_iterator();
         ++it) {
        const int r = std::stoi((*it)[1], nullptr, 16);
        const int g = std::stoi((*it)[2], nullptr, 16);
        const int b = std::stoi((*it)[3], nullptr, 16);
        EXPECT_TRUE(r >= 0 && r <= 63) << r;
        EXPECT_TRUE(g >= 136 && g <= 199) << g;
        EXPECT_TRUE(b >= 191 && b <= 254) << b;
        ++codes;
    }
    // One code per character that is not a space; "$" is doubled after its code.
    EXPECT_EQ(codes, 100);
    EXPECT_EQ(ColorString::getColorStringLength(out), static_cast<std::int32_t>(text.size()));
}

TEST(RvRender, RandomShadesDifferBetweenRenders) {
    const std::u16string text = repeat(u"a", 40);
    const std::u16string first = render(text, 5, kRed);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::u16string second = render(text, 5, kRed);
    EXPECT_NE(first, second);
}

TEST(RvRender, Ints2Hex) {
    EXPECT_EQ(RvRender::ints2hex(0, 0, 0), u"000000");
    EXPECT_EQ(RvRender::ints2hex(255, 0, 0), u"FF0000");
    EXPECT_EQ(RvRender::ints2hex(-5, 300, 16), u"00FF10");
    EXPECT_EQ(RvRender::ints2hex(Color(1, 0xAB, 0xC)), u"01AB0C");
}

// Over many generated texts, the UTF-8 size of a render stays within 999
// bytes, except for method 1's uncounted code and the uncounted method 0.
TEST(RvRender, GeneratedTextsStayWithinTheBudget) {
    std::mt19937 random(20261212);
    const std::u16string alphabet = u"ab $\u00E1\u0151\u20AC\U0001F642";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    std::uniform_int_distribution<int> length(0, 700);
    std::uniform_int_distribution<int> mode(-1, 7);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int round = 0; round < 600; ++round) {
        std::u16string text;
        const int n = length(random);
        while (static_cast<int>(text.size()) < n) {
            const auto i = static_cast<std::size_t>(pick(random));
            // The last two units of the alphabet form one surrogate pair.
            text += alphabet[i] >= 0xD800 ? u"\U0001F642" : std::u16string(1, alphabet[i]);
        }
        const int m = mode(random);
        const Color c1(channel(random), channel(random), channel(random));
        const Color c2(channel(random), channel(random), channel(random));
        const std::u16string out = render(text, m, c1, c2, kWhite);
        const std::size_t bytes = Utf8::encode(out).size();
        const int effective = text.size() == 1 ? 1 : (text.size() == 2 && m > 2 ? 2 : m);
        SCOPED_TRACE("round " + std::to_string(round) + " method " + std::to_string(m));
        if (effective == 0) {
            EXPECT_EQ(out, text);
        } else if (effective == 2 || effective == 3 || effective == 4 || effective == 5) {
            EXPECT_LE(bytes, 999u);
        } else {
            EXPECT_LE(bytes, 999u + 8u);
        }
        // The reader draws exactly the characters that were kept.
        EXPECT_LE(ColorString::getColorStringLength(out), static_cast<std::int32_t>(text.size()));
    }
}

// The colours of the codes of a render, in order.
std::vector<Color> codesOf(const std::u16string& rendered) {
    const std::string s = narrow(rendered);
    const std::regex code("\\$([0-9A-F]{6})\\$");
    std::vector<Color> codes;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), code); it != std::sregex_iterator();
         ++it) {
        codes.push_back(
            Color::fromRgb(static_cast<std::uint32_t>(std::stoul((*it)[1], nullptr, 16))));
    }
    return codes;
}

std::u16string appended(const std::u16string& head, std::size_t length, int mode,
                        std::array<Color, 3> colors, const RvRender::Tuning& tuning,
                        std::int64_t* dropped = nullptr) {
    std::u16string out = u"kept:";
    const std::int64_t d = RvRender::appendRender(out, head, length, mode, colors, tuning);
    if (dropped != nullptr) {
        *dropped = d;
    }
    EXPECT_EQ(out.substr(0, 5), u"kept:");
    return out.substr(5);
}

std::u16string generatedText(std::mt19937& random, std::size_t length) {
    const std::u16string alphabet = u"ab $\u00E1\u0151\u20AC\U0001F642";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    std::u16string text;
    while (text.size() < length) {
        const auto i = static_cast<std::size_t>(pick(random));
        text += alphabet[i] >= 0xD800 ? u"\U0001F642" : std::u16string(1, alphabet[i]);
    }
    return text;
}

// With the default tuning and the whole text, appendRender adds to its buffer
// what mainRenderCounted gives, dropped count included.
TEST(RvRenderAppend, DefaultTuningGivesTheWindowsRender) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> length(0, 700);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int round = 0; round < 300; ++round) {
        const std::u16string text = generatedText(random, static_cast<std::size_t>(length(random)));
        const std::array<Color, 3> colors{Color(channel(random), channel(random), channel(random)),
                                          Color(channel(random), channel(random), channel(random)),
                                          kWhite};
        for (int mode : {-1, 0, 1, 2, 3, 4, 7}) {
            SCOPED_TRACE("round " + std::to_string(round) + " method " + std::to_string(mode));
            const RvRender::Outcome expected = RvRender::mainRenderCounted(text, mode, colors);
            std::int64_t dropped = -1;
            EXPECT_EQ(appended(text, text.size(), mode, colors, {}, &dropped), expected.text);
            EXPECT_EQ(dropped, expected.dropped);
        }
    }
    const std::array<Color, 2> two{kRed, kBlue};
    std::u16string out = u"x";
    EXPECT_EQ(RvRender::appendRender(out, u"abc", 3, 2, two, {}), 0);
    EXPECT_EQ(out, u"x");
}

// A text longer than HEAD_UNITS renders from its first HEAD_UNITS units and
// its length as the whole text does, in every method but 0.
TEST(RvRenderAppend, LongTextRendersFromItsHead) {
    std::mt19937 random(7);
    for (std::size_t length : {std::size_t{2049}, std::size_t{2050}, std::size_t{3001},
                               std::size_t{5000}, std::size_t{100000}}) {
        std::u16string text = generatedText(random, length);
        // Start some texts with spaces and dollars, which cost less or more.
        if (length % 2 == 1) {
            text.replace(0, 600, std::u16string(600, u' '));
        } else if (length == 5000) {
            text.replace(0, 300, std::u16string(300, u'$'));
        }
        const std::u16string head = text.substr(0, RvRender::HEAD_UNITS);
        for (int mode : {-1, 1, 2, 3, 4, 5, 9}) {
            SCOPED_TRACE(std::to_string(text.size()) + " units, method " + std::to_string(mode));
            RvRender::Tuning seeded;
            seeded.seed = 99;
            std::int64_t fromWhole = 0;
            std::int64_t fromHead = 0;
            EXPECT_EQ(appended(head, text.size(), mode, {kRed, kBlue, kGreen}, seeded, &fromHead),
                      appended(text, text.size(), mode, {kRed, kBlue, kGreen}, seeded, &fromWhole));
            EXPECT_EQ(fromHead, fromWhole);
            if (mode != 5) {
                EXPECT_EQ(fromWhole,
                          RvRender::mainRenderCounted(text, mode, std::array{kRed, kBlue, kGreen})
                              .dropped);
            }
        }
    }
}

TEST(RvRenderFit, GradientsEndExactlyOnTheirColours) {
    RvRender::Tuning fit;
    fit.fit = true;
    const std::vector<RenderCase> cases = {
        // 255 to 0 in two steps: 127.5 rounds to 128 on blue's side, 127 on red's.
        {u"abc", 2, {kRed, kBlue, kBlack}, u"$FF0000$a$7F0080$b$0000FF$c"},
        // Where the window's steps divide evenly, the same colours.
        {u"abcd", 2, {kRed, kBlue, kBlack}, u"$FF0000$a$AA0055$b$5500AA$c$0000FF$d"},
        {u"abcde", 3, {kRed, kBlue, kBlack}, u"$FF0000$a$7F0080$b$0000FF$c$80007F$d$FF0000$e"},
        {u"abcde", 4, {kRed, kGreen, kBlue}, u"$FF0000$a$7F8000$b$00FF00$c$007F80$d$0000FF$e"},
        // Spaces carry no code and take no step; a "$" is always doubled.
        {u"a b$", 2, {kRed, kBlue, kBlack}, u"$FF0000$a $7F0080$b$0000FF$$$"},
        {u"ab $", 3, {kRed, kBlue, kBlack}, u"$FF0000$a$0000FF$b $FF0000$$$"},
        // Lengths 1 and 2 keep their methods.
        {u"x", 2, {kRed, kBlue, kBlack}, u"$FF0000$x"},
        {u"xy", 4, {kRed, kBlue, kGreen}, u"$FF0000$x$0000FF$y"},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(narrow(c.text) + " method " + std::to_string(c.mode));
        EXPECT_EQ(narrow(appended(c.text, c.text.size(), c.mode, c.colors, fit)),
                  narrow(c.expected));
    }
}

// Long lines of 1- to 4-byte characters: every fitted result stays within 999
// bytes, keeps whole characters only (no code without its character), and its
// first and last codes are exactly the colours chosen.
TEST(RvRenderFit, LongLinesKeepTheirEndColours) {
    RvRender::Tuning fit;
    fit.fit = true;
    const std::vector<std::u16string> characters = {u"a", u"\u00E1", u"\u20AC", u"\U0001F642",
                                                    u"a\u00E1 \u20AC$\U0001F642"};
    const std::vector<std::array<Color, 3>> palettes = {
        {kRed, kBlue, kGreen},
        {kWhite, kBlack, kYellow},
        {Color(10, 20, 30), Color(200, 100, 0), Color(1, 2, 3)}};
    for (const std::u16string& character : characters) {
        for (int times : {60, 200, 400, 1000, 5000}) {
            const std::u16string text = repeat(character, times);
            for (const auto& colors : palettes) {
                for (int mode : {2, 3, 4}) {
                    SCOPED_TRACE(narrow(character) + " x" + std::to_string(times) + " method " +
                                 std::to_string(mode));
                    std::int64_t dropped = 0;
                    const std::u16string out =
                        appended(text, text.size(), mode, colors, fit, &dropped);
                    EXPECT_LE(Utf8::encode(out).size(), 999u);
                    const std::vector<Color> codes = codesOf(out);
                    ASSERT_GE(codes.size(), 2u);
                    EXPECT_EQ(codes.front(), colors[0]);
                    EXPECT_EQ(codes.back(), mode == 2   ? colors[1]
                                            : mode == 3 ? colors[0]
                                                        : colors[2]);
                    // What the reader draws is the kept head of the text.
                    const std::int32_t drawn = ColorString::getColorStringLength(out);
                    EXPECT_EQ(static_cast<std::int64_t>(drawn) + dropped,
                              static_cast<std::int64_t>(text.size()));
                    std::u16string shown;
                    for (const ColorString::Run& run : ColorString::readRuns(out)) {
                        shown += run.text;
                    }
                    EXPECT_EQ(shown, text.substr(0, shown.size()));
                }
            }
        }
    }
    // Without --fit the window's integer steps: red to blue over 400
    // characters has step 0 and never leaves red.
    const std::vector<Color> window = codesOf(render(repeat(u"a", 400), 2, kRed, kBlue));
    EXPECT_EQ(window.back(), kRed);
}

TEST(RvRenderFit, LeavesOtherMethodsAlone) {
    RvRender::Tuning fit;
    fit.fit = true;
    fit.seed = 5;
    RvRender::Tuning plain;
    plain.seed = 5;
    const std::u16string text = repeat(u"ab $\u00E1", 300);
    for (int mode : {-2, 0, 1, 5, 6}) {
        EXPECT_EQ(appended(text, text.size(), mode, {kRed, kBlue, kGreen}, fit),
                  appended(text, text.size(), mode, {kRed, kBlue, kGreen}, plain))
            << mode;
    }
}

// With a seed, method 5 gives the same shades on every run and machine: the
// generator is the engine's own, so the exact codes are pinned here.
TEST(RvRenderSeed, SameSeedSameShades) {
    const std::array<Color, 3> colors{Color(10, 200, 255), kBlack, kBlack};
    RvRender::Tuning seeded;
    seeded.seed = 42;
    const std::u16string text = u"abc d";
    const std::u16string first = appended(text, text.size(), 5, colors, seeded);
    EXPECT_EQ(narrow(first), "$2FA5DB$a$3291E1$b$3FB3DA$c $0A96FE$d");
    EXPECT_EQ(appended(text, text.size(), 5, colors, seeded), first);
    seeded.seed = 43;
    EXPECT_NE(appended(text, text.size(), 5, colors, seeded), first);

    // Seeds of one series differ from render to render; index 0 is the seed.
    EXPECT_EQ(RvRender::shadeSeed(42, 0), 42u);
    EXPECT_NE(RvRender::shadeSeed(42, 1), RvRender::shadeSeed(42, 2));
}

} // namespace
