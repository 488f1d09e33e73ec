#include "ChatComposer.h"

#include "RavolaSettings.h"
#include "RvRender.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

const Color kRed(255, 0, 0);
const Color kBlue(0, 0, 255);
const Color kGreen(0, 255, 0);
const Color kYellow(255, 255, 0);
const Color kWhite(255, 255, 255);

// Line red to blue, prefix green to yellow, suffix white to green.
const std::array<Color, 7> kColors{kRed, kBlue, kGreen, kGreen, kYellow, kWhite, kGreen};

std::u16string line(const std::u16string& text, int mode = 1) {
    return RvRender::mainRender(text, mode, kColors);
}

TEST(ChatComposer, TrimRemovesSpacesAndControlCharacters) {
    EXPECT_EQ(ChatComposer::trimControls(u" \t\r\n\x01hi there\x1F "), u"hi there");
    EXPECT_EQ(ChatComposer::trimControls(u"  \t "), u"");
    EXPECT_EQ(ChatComposer::trimControls(u"\u00A0x\u00A0"), u"\u00A0x\u00A0");
}

TEST(ChatComposer, PrefixKeepsALeadingMeUncoloured) {
    struct Case {
        std::u16string prefix;
        std::u16string expected;
    };
    const std::array<Color, 3> prefixColors{kGreen, kYellow, Color()};
    const Case cases[] = {
        {u"", u""},
        {u"/me ", u"/me "},
        {u"/me x", u"/me " + RvRender::mainRender(u"x", 2, prefixColors)},
        {u"/Me x", RvRender::mainRender(u"/Me x", 2, prefixColors)},
        {u" /me x", RvRender::mainRender(u" /me x", 2, prefixColors)},
        {u"/me  ab", u"/me " + RvRender::mainRender(u" ab", 2, prefixColors)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChatComposer::renderPrefix(c.prefix, 2, kColors).text, c.expected);
    }
    // The suffix has no such rule.
    EXPECT_EQ(ChatComposer::renderSuffix(u"/me x", 1, kColors).text, u"$FFFFFF$/me x");
    // Method 4 uses black as the third colour of prefix and suffix.
    EXPECT_EQ(ChatComposer::renderSuffix(u"abc", 4, kColors).text, u"$FFFFFF$a$00FF00$b$000000$c");
}

struct EnterCase {
    const char* what;
    std::u16string typed;
    std::u16string preText;
    std::u16string postText;
    std::u16string clipboard;
    std::u16string preview;
};

TEST(ChatComposer, EnterComposesClipboardAndPreview) {
    const std::u16string pre = u"$00FF00$P";
    const std::u16string post = u"$FFFFFF$S";
    const EnterCase cases[] = {
        {"plain line", u"  hello\t", u"", u"", line(u"hello"), line(u"hello")},
        {"prefix and suffix", u"hi", pre, post, pre + line(u"hi") + post, pre + line(u"hi") + post},
        {"/me waves", u"/me waves", u"", u"", u"/me " + line(u"waves"), line(u"waves")},
        {"/me alone is text", u"/me", u"", u"", line(u"/me"), line(u"/me")},
        {"/me with a trailing space is text", u"/me ", u"", u"", line(u"/me"), line(u"/me")},
        {"upper-case M is text", u"/Me waves", u"", u"", line(u"/Me waves"), line(u"/Me waves")},
        {"/me twice", u"/me hi", u"/me $00FF00$x", u"", u"/me /me $00FF00$x" + line(u"hi"),
         u"/me $00FF00$x" + line(u"hi")},
        // The typed length, not the result's, decides: a short line keeps the
        // prefix's "/me " in the preview, a longer one loses it.
        {"prefix /me and a short line", u"hi", u"/me ", post, u"/me " + line(u"hi") + post,
         u"/me " + line(u"hi") + post},
        {"prefix /me and a longer line", u"hello", u"/me ", post, u"/me " + line(u"hello") + post,
         line(u"hello") + post},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto composed = ChatComposer::composeLine(c.typed, c.preText, 1, kColors, c.postText);
        ASSERT_TRUE(composed.has_value());
        EXPECT_EQ(composed->clipboard, c.clipboard);
        EXPECT_EQ(composed->preview, c.preview);
    }
}

TEST(ChatComposer, EnterUsesTheMethodAndFirstThreeColours) {
    const auto composed = ChatComposer::composeLine(u"abc", u"", 2, kColors, u"");
    ASSERT_TRUE(composed);
    EXPECT_EQ(composed->clipboard, u"$FF0000$a$80007F$b$0100FE$c");
}

TEST(ChatComposer, EnterWithOnlySpacesAndControlsDoesNothing) {
    EXPECT_FALSE(ChatComposer::composeLine(u" \t\x01 ", u"P", 1, kColors, u"S").has_value());
    EXPECT_FALSE(ChatComposer::composeLine(u"", u"P", 1, kColors, u"S").has_value());
}

TEST(ChatComposer, EnterReportsWhatTheBudgetDropped) {
    const auto composed =
        ChatComposer::composeLine(std::u16string(120, u'a'), u"", 2, kColors, u"");
    ASSERT_TRUE(composed);
    EXPECT_EQ(composed->dropped, 9);
}

// The rules on UTF-8 bytes are those on UTF-16: codes 0 to 32 are single
// bytes, and the bytes of other characters are never trimmed.
TEST(ChatComposer, TrimAndMeRulesReadUtf8AsUtf16) {
    EXPECT_EQ(ChatComposer::trimmed(std::string_view(" \t\xC3\xA1 x \xC2\xA0\r")),
              "\xC3\xA1 x \xC2\xA0");
    // The head of a long line keeps its end: the rest is still to come.
    EXPECT_EQ(ChatComposer::trimmed(std::string_view("  ab  "), false), "ab  ");
    EXPECT_EQ(ChatComposer::trimmed(std::u16string_view(u"  ab  "), false), u"ab  ");
    EXPECT_EQ(ChatComposer::splitMe(std::u16string_view(u"/me x")).body, u"x");
}

// The pieces of a composed line in their order, for a caller that writes
// them itself: "/me " of the line and the prefix before the body, the suffix
// after it; the same on UTF-8 bytes.
TEST(ChatComposer, PiecesComeInTheOrderOfTheComposedLine) {
    struct Case {
        const char* line;
        const char* me;
        const char* body;
    };
    const Case cases[] = {
        {"hi", "", "hi"},               // no command
        {"/me waves", "/me ", "waves"}, // the command in front
        {"/me  x", "/me ", " x"},       // one space is the command's
        {"/Me x", "", "/Me x"},         // the command is lower case
        {"/me", "", "/me"},             // no space after it: text
        {"/me ", "/me ", ""},           // the head of a long line may end there
        {"x/me y", "", "x/me y"},       // only in front
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto bytes = ChatComposer::pieces(std::string_view(c.line), "P", "S");
        EXPECT_EQ(bytes.before[0], c.me);
        EXPECT_EQ(bytes.before[1], "P");
        EXPECT_EQ(bytes.body, c.body);
        EXPECT_EQ(bytes.after, "S");
        const std::u16string wide(c.line, c.line + std::char_traits<char>::length(c.line));
        const auto units = ChatComposer::pieces(std::u16string_view(wide), u"P", u"S");
        EXPECT_EQ(units.before[0].size(), bytes.before[0].size());
        EXPECT_EQ(units.before[1], u"P");
        EXPECT_EQ(units.body.size(), bytes.body.size());
        EXPECT_EQ(units.after, u"S");
    }
}

// A long line given to composeTo by its head of HEAD_UNITS units and its
// length composes as the whole line does (method 0, which copies the whole
// line, needs all of it).
TEST(ChatComposer, ComposeToRendersALongLineFromItsHead) {
    const std::u16string pre = u"/me $00FF00$P";
    const std::u16string post = u"$FFFFFF$S";
    std::u16string typed = u"/me ";
    while (typed.size() < 5000) {
        typed += u"sz\u00F3 \U0001F642 ";
    }
    const std::u16string_view t = ChatComposer::trimmed(typed);
    ASSERT_GT(t.size(), RvRender::HEAD_UNITS);
    for (std::int32_t method = 1; method <= 5; ++method) {
        SCOPED_TRACE(method);
        const ChatComposer::ShadeSeed shades{7};
        const auto line =
            ChatComposer::composeLine(typed, pre, method, kColors, post, shades.line(1));
        ASSERT_TRUE(line);
        const std::u16string_view head = t.substr(0, RvRender::HEAD_UNITS);
        std::u16string out(ChatComposer::composeRoom(head.size(), pre.size() + post.size()), u'#');
        const RvRender::Written written = ChatComposer::composeTo(
            out.data(), head, t.size(), pre, method, kColors, post, shades.line(1));
        out.resize(static_cast<std::size_t>(written.end - out.data()));
        EXPECT_TRUE(out == line->clipboard); // long texts: no print of both
        EXPECT_EQ(written.dropped, line->dropped);
    }
}

// A seed gives the prefix, the suffix and each line shades of their own, the
// same on every run.
TEST(ChatComposer, ShadesFromASeedRepeat) {
    const ChatComposer::ShadeSeed seeded{42};
    const auto first = ChatComposer::renderPrefix(u"shades", 5, kColors, seeded.prefix());
    EXPECT_EQ(ChatComposer::renderPrefix(u"shades", 5, kColors, seeded.prefix()).text, first.text);
    EXPECT_NE(ChatComposer::renderPrefix(u"shades", 5, kColors, seeded.suffix()).text, first.text);
    EXPECT_NE(seeded.line(1).seed, seeded.line(2).seed);
    EXPECT_FALSE(ChatComposer::ShadeSeed{}.line(1).seed.has_value());
}

} // namespace
