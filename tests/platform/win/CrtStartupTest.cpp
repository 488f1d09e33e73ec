/*
 * Checks that commandTail skips the program name, quoted or not, and the blanks after it, and that
 * commandLine joins argument words, quoting any word with a blank and any empty word.
 */
#include "CrtStartup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A quoted name ends at its closing quote even with no blank after it, and an unterminated quote
// takes the whole line, leaving an empty tail.
TEST(CrtStartup, CommandTailSkipsTheProgramName) {
    const struct {
        const char* line;
        const char* tail;
    } cases[] = {
        {"ravola", ""},
        {"ravola a b", "a b"},
        {"ravola \t  a", "a"},
        {"\"C:\\my files\\ravola.exe\"  a \"b c\"", "a \"b c\""},
        {"\"ravola.exe\"x y", "x y"},
        {"\"unterminated name", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrtStartup::commandTail(c.line), c.tail) << c.line;
    }
}

TEST(CrtStartup, CommandLineQuotesWordsWithBlanks) {
    char program[] = "ravola";
    char words[] = "two words";
    char empty[] = "";
    char* argv[] = {program, words, empty, nullptr};
    EXPECT_EQ(CrtStartup::commandLine(3, argv), "ravola \"two words\" \"\"");
}

} // namespace
