#include "ClipboardSentence.h"

#include "ChatComposer.h"
#include "Color.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Colours 1 to 3 of the line, then those of the prefix and the suffix.
const std::array<Color, 7> kColors = {Color(0, 255, 255),   Color(255, 255, 0), Color(255, 0, 255),
                                      Color(255, 255, 255), Color(255, 255, 0), Color(255, 0, 255),
                                      Color(255, 255, 255)};

// What is said after Enter on `typed` with method `mode` and the prefix and
// suffix given, composed as the window composes it.
std::string said(const std::u16string& typed, std::int32_t mode = 2,
                 const std::u16string& prefix = {}, const std::u16string& suffix = {}) {
    const std::u16string preText = ChatComposer::renderPrefix(prefix, 2, kColors).text;
    const std::u16string postText = ChatComposer::renderSuffix(suffix, 3, kColors).text;
    const auto line = ChatComposer::composeLine(typed, preText, mode, kColors, postText);
    return Utf8::encode(ClipboardSentence::compose(typed, line));
}

// The line as it reads without its codes: a dollar sign the user typed is
// one dollar sign; "/me ", the prefix and the suffix are all on the
// clipboard and all said; a line that ends a sentence gets no second mark.
TEST(ClipboardSentence, SaysTheCopiedLineWithoutItsCodes) {
    struct Case {
        std::u16string typed;
        std::u16string prefix;
        std::u16string suffix;
        const char* sentence;
    };
    const Case cases[] = {
        {u"  szia  ", {}, {}, "A vágólapon: szia."},
        {u"ára 5$, jó", {}, {}, "A vágólapon: ára 5$, jó."},
        {u"hová mész?", {}, {}, "A vágólapon: hová mész?"},
        {u"na!", {}, {}, "A vágólapon: na!"},
        {u"vége.", {}, {}, "A vágólapon: vége."},
        {u"/me integet", {}, {}, "A vágólapon: /me integet."},
        // Three characters are too short for the command: coloured text.
        {u"/me", {}, {}, "A vágólapon: /me."},
        {u"szia", u"[Béla] ", u" :)", "A vágólapon: [Béla] szia :)."},
        {u"integet", u"/me ", {}, "A vágólapon: /me integet."},
        {u"/me int", u"/me x ", u"!", "A vágólapon: /me /me x int!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(said(c.typed, 2, c.prefix, c.suffix), c.sentence) << Utf8::encode(c.typed);
    }
    // Method 0 copies the line as it is; method 1 writes one code.
    EXPECT_EQ(said(u"szia", 0), "A vágólapon: szia.");
    EXPECT_EQ(said(u"szia", 1), "A vágólapon: szia.");
}

// A line that the budget cut: how many of its characters were kept, first,
// then the kept part. Method 2 writes a code (8) before each character (1
// byte here): 111 of them fit in 999 bytes. A leading "/me " is no part of
// the count, and spaces take no code.
TEST(ClipboardSentence, SaysHowMuchOfACutLineWasKept) {
    const std::u16string a299(299, u'a');
    EXPECT_EQ(said(a299), "A sor túl hosszú volt, 299 karakterből 111 maradt meg. A vágólapon: " +
                              std::string(111, 'a') + ".");
    EXPECT_EQ(said(u"/me " + a299),
              "A sor túl hosszú volt, 299 karakterből 111 maradt meg. A vágólapon: /me " +
                  std::string(111, 'a') + ".");
    // Exactly at the budget nothing is cut.
    EXPECT_EQ(said(std::u16string(111, u'b')), "A vágólapon: " + std::string(111, 'b') + ".");
    // Method 0 counts nothing and cuts nothing.
    EXPECT_EQ(said(a299, 0), "A vágólapon: " + std::string(299, 'a') + ".");
}

// Nothing but spaces and control characters: nothing was copied, and the
// sentence says so.
TEST(ClipboardSentence, SaysWhenNothingWasCopied) {
    EXPECT_EQ(said(u" \t "), "A sor üres, a vágólap nem változott.");
}

} // namespace
