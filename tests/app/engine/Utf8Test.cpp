#include "Utf8.h"

#include <gtest/gtest.h>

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

} // namespace
