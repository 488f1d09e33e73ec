#include "Utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(Utf8, DecodesWellFormedText) {
    EXPECT_EQ(Utf8::decode(""), u"");
    EXPECT_EQ(Utf8::decode("Sz\xC3\xADn \xE2\x82\xAC"), u"Sz\u00EDn \u20AC");
    EXPECT_EQ(Utf8::decode("\xF0\x9F\x99\x82"), u"\U0001F642");
    EXPECT_EQ(Utf8::decode(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(Utf8, RefusesMalformedText) {
    const std::vector<std::string> bad = {
        "\x80",             // continuation byte alone
        "\xC3",             // cut short
        "\xC0\xAF",         // overlong
        "\xE0\x80\xAF",     // overlong
        "\xED\xA0\x80",     // an encoded surrogate
        "\xF4\x90\x80\x80", // above U+10FFFF
        "\xFF",             // never valid
        "Sz\xEDn",          // Windows-1250 text
    };
    for (const std::string& bytes : bad) {
        EXPECT_FALSE(Utf8::decode(bytes).has_value()) << bytes;
    }
}

TEST(Utf8, EncodesAndReplacesLoneSurrogates) {
    EXPECT_EQ(Utf8::encode(u"Sz\u00EDn \U0001F642"), "Sz\xC3\xADn \xF0\x9F\x99\x82");
    EXPECT_EQ(Utf8::encode(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::encode(std::u16string{char16_t(0xDE42), u'a'}), "\xEF\xBF\xBD"
                                                                    "a");
}

// The buffer forms, with their block paths for runs of ASCII: texts that mix
// runs of every length with 2-, 3- and 4-byte characters at every position.
TEST(Utf8, BufferFormsAgreeWithTheStringForms) {
    std::mt19937 random(12);
    const std::vector<std::u16string> pieces = {u"a",          u"$FF0000$", u"abcdefghijklmnopq",
                                                u" ",          u"\u00E1",   u"\u20AC",
                                                u"\U0001F642", u"\u007F"};
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> count(0, 40);
    for (int round = 0; round < 400; ++round) {
        std::u16string text;
        for (int k = count(random); k > 0; --k) {
            text += pieces[pick(random)];
        }
        std::string bytes(3 * text.size(), '\0');
        bytes.resize(static_cast<std::size_t>(Utf8::encodeTo(text, bytes.data()) - bytes.data()));
        EXPECT_EQ(bytes, Utf8::encode(text));
        std::u16string back(bytes.size(), u'\0');
        const char16_t* end = Utf8::decodeTo(bytes, back.data());
        ASSERT_NE(end, nullptr);
        back.resize(static_cast<std::size_t>(end - back.data()));
        EXPECT_EQ(back, text);
        EXPECT_EQ(Utf8::utf16Length(bytes), text.size());
        // One bad byte anywhere, in a block of ASCII or not, spoils the text.
        if (!bytes.empty()) {
            std::string spoilt = bytes;
            spoilt[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random)] =
                '\xFF';
            EXPECT_EQ(Utf8::decodeTo(spoilt, back.data()), nullptr);
            EXPECT_FALSE(Utf8::utf16Length(spoilt).has_value());
        }
    }
    EXPECT_EQ(Utf8::utf16Length(""), 0u);
}

TEST(Utf8, CharacterBoundaryNeverSplitsACharacter) {
    const std::string text = "a\xC3\xA1\xE2\x82\xAC\xF0\x9F\x99\x82z";
    // Every prefix is cut before the character it ends inside.
    const std::vector<std::size_t> starts = {0, 1, 3, 6, 10, 11, 12};
    for (std::size_t end = 0; end <= text.size(); ++end) {
        std::size_t expected = 0;
        for (std::size_t start : starts) {
            if (start <= end) {
                expected = start;
            }
        }
        EXPECT_EQ(Utf8::characterBoundary(std::string_view(text).substr(0, end)), expected) << end;
    }
}

} // namespace
