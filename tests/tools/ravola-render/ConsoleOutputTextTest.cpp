/*
 * Checks ConsoleOutputText, which turns UTF-8 pieces into UTF-16 and appends the result on each
 * take. A character cut between takes is held until its last byte arrives. Malformed bytes become
 * U+FFFD.
 */
#include "ConsoleOutputText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One character of each length, and ASCII between them.
const std::string kMixed = "a\xC5\x91"         // ő
                           "b\xE2\x82\xAC"     // €
                           "c\xF0\x9F\x98\x80" // U+1F600
                           "d";
// The same characters as kMixed; U+1F600 takes a surrogate pair here.
const std::u16string kMixedText = u"a\u0151b\u20ACc\U0001F600d";

// One converter serves all pieces, so bytes held back from one take can complete in the next.
std::u16string fed(const std::vector<std::string>& pieces) {
    ConsoleOutputText console;
    std::u16string text;
    for (const std::string& piece : pieces) {
        console.take(piece, text);
    }
    return text;
}

TEST(ConsoleOutputTextTest, AnyCutOfWellFormedTextGivesTheWholeText) {
    // Every pair of cut points, empty pieces included, splits the 13 bytes of kMixed into three
    // takes: 14 * 15 / 2 = 105 splits, and each must give the same text.
    for (std::size_t cut = 0; cut <= kMixed.size(); ++cut) {
        for (std::size_t second = cut; second <= kMixed.size(); ++second) {
            EXPECT_EQ(kMixedText, fed({kMixed.substr(0, cut), kMixed.substr(cut, second - cut),
                                       kMixed.substr(second)}))
                << "cut at " << cut << " and " << second;
        }
    }
}

TEST(ConsoleOutputTextTest, ACharacterWaitsForItsLastByte) {
    ConsoleOutputText console;
    std::u16string text;
    console.take("x\xF0\x9F", text);
    // The two held lead bytes add nothing yet.
    EXPECT_EQ(u"x", text);
    console.take("\x98", text);
    EXPECT_EQ(u"x", text);
    console.take("\x80y", text);
    EXPECT_EQ(u"x\U0001F600y", text);
}

TEST(ConsoleOutputTextTest, MalformedBytesShowAsReplacementCharacters) {
    struct Case {
        std::vector<std::string> pieces;
        std::u16string text;
    };
    // In these cases each held byte of a cut character that is not continued gives its own U+FFFD:
    // two held bytes followed by a new start give two.
    const std::vector<Case> cases = {
        {{"a\xFF"
          "b"},
         u"a\uFFFDb"},
        {{"\x80"}, u"\uFFFD"},
        {{"\xC0\x80"}, u"\uFFFD\uFFFD"},           // overlong
        {{"\xED\xA0\x80"}, u"\uFFFD\uFFFD\uFFFD"}, // an encoded surrogate
        {{"\xC5", "A"}, u"\uFFFDA"},               // a cut character that does not go on
        {{"\xE2\x82", "\xE2\x82\xAC"}, u"\uFFFD\uFFFD\u20AC"},
        {{"\xE2", "\x82", "!"}, u"\uFFFD\uFFFD!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, fed(c.pieces)) << testing::PrintToString(c.pieces);
    }
}

} // namespace
