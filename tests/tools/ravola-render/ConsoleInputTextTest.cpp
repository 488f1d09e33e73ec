/*
 * Feeds UTF-16 reads to one ConsoleInputText and checks the UTF-8 it appends. A surrogate pair
 * split across reads is joined, and a surrogate without its partner becomes U+FFFD. A read that
 * starts with Ctrl+Z ends the input. take's result is recorded for each read.
 */
#include "ConsoleInputText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Fed {
    std::string bytes;
    std::vector<bool> taken; // what each take answered
};

// One console serves all the reads, so a high surrogate left at the end of one read can wait for
// the next read.
Fed feed(const std::vector<std::u16string>& reads) {
    ConsoleInputText console;
    Fed fed;
    for (const std::u16string& read : reads) {
        fed.taken.push_back(console.take(read, fed.bytes));
    }
    return fed;
}

TEST(ConsoleInputTextTest, ReadsBecomeUtf8AndACutPairIsJoined) {
    // The second read ends on a high surrogate and the third starts with its low partner; the
    // fourth and fifth split another pair.
    const Fed fed = feed({u"\u0150rz\u0151 ", u"a\xD83D", u"\xDE00\r\n", u"\xD83D", u"\xDE00"});
    EXPECT_EQ("\xC5\x90rz\xC5\x91 a\xF0\x9F\x98\x80\r\n\xF0\x9F\x98\x80", fed.bytes);
    EXPECT_EQ(std::vector<bool>(5, true), fed.taken);
}

TEST(ConsoleInputTextTest, ASurrogateWithoutItsPartnerIsAReplacementCharacter) {
    EXPECT_EQ("\xEF\xBF\xBD"
              "b",
              feed({u"\xD83D", u"b"}).bytes);
    EXPECT_EQ("a\xEF\xBF\xBD", feed({u"a\xDE00"}).bytes);
    // A pair cut by Ctrl+Z, and by the end of the console's input.
    EXPECT_EQ("\xEF\xBF\xBD", feed({u"\xD83D", u"\x1A\r\n"}).bytes);
    // end turns a high surrogate still waiting into a replacement character and marks the input as
    // ended.
    ConsoleInputText console;
    std::string bytes;
    console.take(u"x\xD83D", bytes);
    console.end(bytes);
    EXPECT_EQ("x\xEF\xBF\xBD", bytes);
    EXPECT_TRUE(console.ended());
}

TEST(ConsoleInputTextTest, CtrlZStartingAReadEndsTheInput) {
    const Fed fed = feed({u"a\x1A"
                          u"b\r\n",
                          u"\x1A\r\n", u"later\r\n"});
    EXPECT_EQ("a\x1A"
              "b\r\n",
              fed.bytes); // within a line it is text
    // The read starting with Ctrl+Z and every later read answer false and add nothing.
    EXPECT_EQ((std::vector<bool>{true, false, false}), fed.taken);
}

} // namespace
