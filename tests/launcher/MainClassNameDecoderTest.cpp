#include "MainClassNameDecoder.h"
#include "CodePageConversion.h"
#include "WinApi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
    const char* text;
    std::u16string expected;
};

// The copied bytes end right after the text's NUL, so a decoder that steps
// past it reads outside them (AddressSanitizer reports it).
std::u16string decode(const std::string& text) {
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    LPWSTR wide = Utf8ToWideAlloc(copy.data());
    EXPECT_NE(wide, nullptr);
    std::u16string out(wide);
    EXPECT_EQ(Utf8CharCount(copy.data()), static_cast<int>(out.size()));
    CrtFree(wide);
    return out;
}

TEST(MainClassNameDecoder, DecodesSequencesByTheirLeadByte) {
    const DecodeCase cases[] = {
        {"Ravola", u"Ravola"},
        {"", u""},
        {"\xC3\xA1", u"\u00E1"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"a\xC3\xA1"
         "b",
         u"a\u00E1b"},
        // Continuation bytes are taken as they come.
        {"\xC3\x41", u"\u00C1"},
        // A stray continuation byte leads a three-byte sequence.
        {"\x80\x81\x82", u"\u0042"},
        // No four-byte sequences: 0xF0 leads three bytes, the fourth leads its own.
        {"\xF0\x9F\x98\x80\x81\x82", u"\u07D8B"},
        // A sequence that the NUL cuts short ends the text uncounted.
        {"ab\xC3", u"ab"},
        {"a\xE2\x82", u"a"},
        {"\xE2", u""},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(decode(c.text), c.expected) << "input: " << c.text;
    }
}

TEST(MainClassNameDecoder, RavolaTakesSixUnitsAndATerminator) {
    LPWSTR wide = Utf8ToWideAlloc("Ravola");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::u16string(wide, 7), std::u16string(u"Ravola\0", 7));
    CrtFree(wide);
}

TEST(CodePageConversion, RoundTripsThroughTheAnsiCodePage) {
    LPWSTR wide = nullptr;
    ASSERT_EQ(MultiByteToWideAlloc("\xC3\xA1rv\xC3\xADz", -1, &wide), S_OK);
    EXPECT_EQ(std::u16string(wide), u"\u00E1rv\u00EDz");
    LPSTR narrow = nullptr;
    // A counted text without its terminator gets one.
    ASSERT_EQ(WideToMultiByteAlloc(wide, 5, &narrow), S_OK);
    EXPECT_STREQ(narrow, "\xC3\xA1rv\xC3\xADz");
    CrtFree(narrow);
    CrtFree(wide);
}

TEST(CodePageConversion, EmptyDescriptionGivesNothing) {
    LPSTR narrow = reinterpret_cast<LPSTR>(1);
    EXPECT_EQ(WideToMultiByteAlloc(u"", 0, &narrow), E_UNEXPECTED);
    EXPECT_EQ(narrow, nullptr);
}

} // namespace
