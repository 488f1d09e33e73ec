// The encodings a settings file is read in, as editors save it: UTF-16 with
// its byte order mark either way round, UTF-8 with or without its mark, and
// Windows-1250 for anything else.
#include "SettingsText.h"

#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Encoding = SettingsText::Encoding;

// Each case pairs raw file bytes with the UTF-16 text and encoding that SettingsText::decode must
// give. A byte order mark decides the encoding and never appears in the text. Bytes without a mark
// are read as UTF-8 when they form valid UTF-8, and as Windows-1250 otherwise.
TEST(SettingsText, EachEncodingIsKnownByItsFirstBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string text;
        Encoding encoding;
    };
    // Empty input and plain ASCII both come out as UTF-8. A file that is only a mark gives empty
    // text but keeps that mark's encoding. A UTF-8 mark after a UTF-16 one is read as ordinary
    // UTF-16 data, so only the first mark counts.
    const Case cases[] = {
        {"nothing", "", u"", Encoding::Utf8},
        {"ASCII", "Prefix=x\r\n", u"Prefix=x\r\n", Encoding::Utf8},
        {"UTF-8", "Sz\xC3\xADn1=\xC5\x91", u"Sz\u00EDn1=\u0151", Encoding::Utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBFPrefix=x", u"Prefix=x", Encoding::Utf8},
        {"only a UTF-8 mark", "\xEF\xBB\xBF", u"", Encoding::Utf8},
        {"Windows-1250", "Sz\xEDn1=\xF5r\xFClt", u"Sz\u00EDn1=\u0151r\u00FClt",
         Encoding::Windows1250},
        {"UTF-16 LE", std::string("\xFF\xFEP\0=\0\x51\x01\r\0\n\0", 12), u"P=\u0151\r\n",
         Encoding::Utf16LittleEndian},
        {"UTF-16 BE", std::string("\xFE\xFF\0P\0=\x01\x51\0\r\0\n", 12), u"P=\u0151\r\n",
         Encoding::Utf16BigEndian},
        {"only a UTF-16 LE mark", "\xFF\xFE", u"", Encoding::Utf16LittleEndian},
        {"only a UTF-16 BE mark", "\xFE\xFF", u"", Encoding::Utf16BigEndian},
        {"a UTF-8 mark after a UTF-16 one", "\xFF\xFE\xEF\xBB", u"\uBBEF",
         Encoding::Utf16LittleEndian},
        {"a character beyond the first 64K, LE", "\xFF\xFE\x3D\xD8\x42\xDE", u"\U0001F642",
         Encoding::Utf16LittleEndian},
        {"a character beyond the first 64K, BE", "\xFE\xFF\xD8\x3D\xDE\x42", u"\U0001F642",
         Encoding::Utf16BigEndian},
        // What is not well-formed reads as U+FFFD, as a save would write it.
        {"an odd last byte", std::string("\xFF\xFEx\0y", 5), u"x\uFFFD",
         Encoding::Utf16LittleEndian},
        {"a lone high surrogate at the end", std::string("\xFF\xFEx\0\x3D\xD8", 6), u"x\uFFFD",
         Encoding::Utf16LittleEndian},
        {"a high surrogate before another character", std::string("\xFF\xFE\x3D\xD8x\0", 6),
         u"\uFFFDx", Encoding::Utf16LittleEndian},
        {"two high surrogates and a low one", "\xFE\xFF\xD8\x3D\xD8\x3D\xDE\x42",
         u"\uFFFD\U0001F642", Encoding::Utf16BigEndian},
        {"a lone low surrogate", std::string("\xFE\xFF\xDE\x42\0x", 6), u"\uFFFDx",
         Encoding::Utf16BigEndian},
    };
    // Every case is checked, even after an earlier one fails, because EXPECT rather than ASSERT is
    // used.
    for (const Case& c : cases) {
        // Adds the case's description to any failure reported in this pass of the loop.
        SCOPED_TRACE(c.what);
        const SettingsText::Decoded decoded = SettingsText::decode(c.bytes);
        // The text is compared with == and, on failure, shown through Utf8::encode so the message
        // shows what decode produced.
        EXPECT_TRUE(decoded.text == c.text) << Utf8::encode(decoded.text);
        EXPECT_EQ(decoded.encoding, c.encoding);
    }
}

} // namespace
