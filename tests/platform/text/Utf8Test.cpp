#include "Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Bytes as the strict decoding (nothing when not well-formed) and the
// lenient one (U+FFFD for each byte that starts no well-formed sequence)
// read them.
struct Decoding {
    std::string bytes;
    std::optional<std::u16string> strict;
    std::u16string lenient;
};

// Sixteen ASCII letters, none of them a hexadecimal digit.
const std::string kAscii16 = "ghijklmnopqrstuv";
const std::u16string kAscii16Units = u"ghijklmnopqrstuv";

const std::vector<Decoding> kDecodings = {
    {"", u"", u""},
    {"Sz\xC3\xADn \xE2\x82\xAC", u"Sz\u00EDn \u20AC", u"Sz\u00EDn \u20AC"},
    {"\xF0\x9F\x99\x82", u"\U0001F642", u"\U0001F642"}, // four bytes, a pair
    {"\xF4\x8F\xBF\xBF", u"\U0010FFFF", u"\U0010FFFF"}, // the last code point
    {"\xEF\xBB\xBFz", u"\uFEFFz", u"\uFEFFz"},          // a byte order mark stays
    {std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::u16string(u"a\0b", 3)},
    {"\x80", std::nullopt, u"\uFFFD"},                     // a continuation alone
    {"\xC3", std::nullopt, u"\uFFFD"},                     // cut short at the end
    {"a\xE2\x82", std::nullopt, u"a\uFFFD\uFFFD"},         // cut short: each byte
    {"\xE2\x82!", std::nullopt, u"\uFFFD\uFFFD!"},         // cut short by ASCII
    {"\xC3\xC3\xA1", std::nullopt, u"\uFFFD\u00E1"},       // a lead byte cut short by a lead
    {"\xC0\xAF", std::nullopt, u"\uFFFD\uFFFD"},           // overlong, two bytes
    {"\xE0\x80\xAF", std::nullopt, u"\uFFFD\uFFFD\uFFFD"}, // overlong, three
    {"\xF0\x80\x80\xAF", std::nullopt, u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // overlong, four
    {"\xED\xA0\x80", std::nullopt, u"\uFFFD\uFFFD\uFFFD"},           // an encoded high surrogate
    {"\xED\xB0\x80", std::nullopt, u"\uFFFD\uFFFD\uFFFD"},           // an encoded low surrogate
    {"\xF4\x90\x80\x80", std::nullopt, u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
    {"\xF8\x88\x80\x80\x80", std::nullopt, u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}, // five bytes
    {"\xFF\xFE", std::nullopt, u"\uFFFD\uFFFD"},                               // never valid
    {"Sz\xEDn", std::nullopt, u"Sz\uFFFDn"},                                   // Windows-1250 text
    // In and after a block of sixteen ASCII bytes, which goes whole.
    {kAscii16 + "\x80" + kAscii16, std::nullopt, kAscii16Units + u"\uFFFD" + kAscii16Units},
    {kAscii16 + "\xC3\xA1" + kAscii16, kAscii16Units + u"\u00E1" + kAscii16Units,
     kAscii16Units + u"\u00E1" + kAscii16Units},
};

TEST(Utf8, DecodesStrictlyAndLeniently) {
    for (const Decoding& d : kDecodings) {
        EXPECT_EQ(Utf8::decode(d.bytes), d.strict) << d.bytes;
        EXPECT_EQ(Utf8::decodeLenient(d.bytes), d.lenient) << d.bytes;
        EXPECT_EQ(Utf8::utf16Length(d.bytes),
                  d.strict ? std::optional<std::uint64_t>(d.strict->size()) : std::nullopt)
            << d.bytes;
        // Appended after what the text already holds.
        std::u16string text = u"x";
        Utf8::appendLenient(d.bytes, text);
        EXPECT_EQ(text, u"x" + d.lenient) << d.bytes;
    }
}

TEST(Utf8, EncodesAndReplacesLoneSurrogates) {
    const std::vector<std::pair<std::u16string, std::string>> encodings = {
        {u"", ""},
        {u"Sz\u00EDn \U0001F642", "Sz\xC3\xADn \xF0\x9F\x99\x82"},
        {u"\uFEFF", "\xEF\xBB\xBF"},
        {std::u16string(1, char16_t(0xD83D)), "\xEF\xBF\xBD"},     // a high one at the end
        {std::u16string{char16_t(0xD83D), u'z'}, "\xEF\xBF\xBDz"}, // before another unit
        {std::u16string{char16_t(0xDE42), u'z'}, "\xEF\xBF\xBDz"}, // a low one first
        {std::u16string{char16_t(0xDE42), char16_t(0xD83D)}, "\xEF\xBF\xBD\xEF\xBF\xBD"}, // swapped
        {kAscii16Units + char16_t(0xDE42) + kAscii16Units, kAscii16 + "\xEF\xBF\xBD" + kAscii16},
    };
    for (const auto& [text, bytes] : encodings) {
        EXPECT_EQ(Utf8::encode(text), bytes) << bytes;
    }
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
