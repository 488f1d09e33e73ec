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

} // namespace
