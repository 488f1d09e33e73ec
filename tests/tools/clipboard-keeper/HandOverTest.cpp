#include "HandOver.h"

#include "ClipboardHandOver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(HandOver, ReadsTheTimeAndTheLine) {
    struct Case {
        std::string input;
        std::uint32_t since;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"1\nhello", 1, "hello"},
        {"4294967295\n$FF0000$a", 0xFFFFFFFF, "$FF0000$a"},
        {"123\n", 123, ""},
        // Only the first line feed ends the time; the text is taken whole.
        {"77\na\nb\n", 77, "a\nb\n"},
        {"5\n" + std::string(SelectionText::MAX_BYTES, 'x'), 5,
         std::string(SelectionText::MAX_BYTES, 'x')},
    };
    for (const Case& c : cases) {
        const std::optional<HandOver> h = HandOver::parse(c.input);
        ASSERT_TRUE(h) << c.input;
        EXPECT_EQ(h->since(), c.since) << c.input;
        EXPECT_EQ(h->text().utf8(), c.text) << c.input;
    }
}

// The keeper reads what the toolkit writes, the time and the line as they were.
TEST(HandOver, ReadsWhatTheToolkitWrites) {
    struct Case {
        std::uint32_t since;
        std::string line;
    };
    const std::vector<Case> cases = {
        {1, "hello"},
        {0xFFFFFFFF, "$FF0000$\xC3\xA1rv\xC3\xADz"},
        {10, ""},
        {4000000000, "a\nb\r\n"},
        {123456, std::string(SelectionText::MAX_BYTES, 'x')},
    };
    for (const Case& c : cases) {
        const std::string input = ClipboardHandOver::write(c.since, c.line);
        EXPECT_LE(input.size(), HandOver::MAX_BYTES);
        const std::optional<HandOver> h = HandOver::parse(input);
        ASSERT_TRUE(h) << c.since;
        EXPECT_EQ(h->since(), c.since);
        EXPECT_EQ(h->text().utf8(), c.line);
    }
}

TEST(HandOver, RefusesAnythingElse) {
    const std::vector<std::string> refused = {
        "",
        "hello",          // no time
        "\nhello",        // an empty time
        "0\nhello",       // CurrentTime: would win over any newer copy
        "012\nhello",     // a leading zero
        "4294967296\nx",  // beyond 32 bits
        "99999999999\nx", // too many digits
        "-5\nx",
        "+5\nx",
        " 5\nx",
        "5 \nx",
        "0x10\nx",
        "5\n\xC3",                                              // the line is not UTF-8
        "5\n" + std::string(SelectionText::MAX_BYTES + 1, 'x'), // too long
    };
    for (const std::string& input : refused) {
        EXPECT_FALSE(HandOver::parse(input)) << input.substr(0, 20);
    }
}

} // namespace
