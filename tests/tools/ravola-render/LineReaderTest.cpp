#include "LineReader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Input that arrives a few bytes at a time, as from a pipe.
class TrickleInput final : public std::streambuf {
public:
    TrickleInput(std::string text, std::size_t step) : text_(std::move(text)), step_(step) {
        setg(text_.data(), text_.data(), text_.data());
    }

protected:
    int_type underflow() override {
        char* const end = text_.data() + text_.size();
        if (egptr() == end) {
            return traits_type::eof();
        }
        char* const next = egptr() + std::min<std::size_t>(step_, end - egptr());
        setg(egptr(), egptr(), next);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string text_;
    std::size_t step_;
};

struct Seen {
    std::string bytes;
    std::uint64_t restUnits;
    bool restValid;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend void PrintTo(const Seen& seen, std::ostream* os) {
        *os << "{" << seen.bytes.size() << " bytes \"" << seen.bytes.substr(0, 40) << "\", rest "
            << seen.restUnits << (seen.restValid ? "" : ", bad") << "}";
    }
};

std::vector<Seen> readAll(const std::string& text, std::size_t step, LineReader::Options options) {
    TrickleInput input(text, step);
    LineReader reader(input, options);
    std::vector<Seen> lines;
    LineReader::Line line;
    while (reader.next(line)) {
        lines.push_back({std::string(line.bytes), line.restUnits, line.restValid});
    }
    return lines;
}

TEST(LineReader, SplitsLinesWhateverTheReadSizes) {
    const std::string text = "one\r\n\ntwo\rthree\r\r\nlast\r";
    // One CR before the end is dropped, any other kept.
    const std::vector<Seen> expected = {
        {"one", 0, true}, {"", 0, true}, {"two\rthree\r", 0, true}, {"last", 0, true}};
    for (std::size_t step : {1, 2, 3, 7, 100}) {
        EXPECT_EQ(readAll(text, step, {}), expected) << step;
    }
    EXPECT_TRUE(readAll("", 1, {}).empty());
    EXPECT_EQ(readAll("\n", 1, {}), (std::vector<Seen>{{"", 0, true}}));
}

// A line longer than the head keeps its head (cut between characters) and
// counts the rest in UTF-16 units; trimmed, blanks at either end do not count.
TEST(LineReader, LongLinesKeepAHeadAndCountTheRest) {
    LineReader::Options options;
    options.headBytes = 10;
    std::string accents;
    for (int k = 0; k < 50000; ++k) {
        accents += "\xC3\xA1"; // two bytes, one unit
    }
    const std::string smile = "\xF0\x9F\x99\x82"; // four bytes, two units
    const std::string text = "ab" + accents + smile + " \r\n" + "   " + accents + "  \n" + "x\n";
    for (std::size_t step : {3, 4096, 100000}) {
        SCOPED_TRACE(step);
        const std::vector<Seen> raw = readAll(text, step, options);
        ASSERT_EQ(raw.size(), 3u);
        // "ab" and four accents fit ten bytes; the rest: 49996 accents, the
        // pair and the space (the CR dropped).
        EXPECT_EQ(raw[0], (Seen{"ab" + accents.substr(0, 8), 49996 + 2 + 1, true}));
        EXPECT_EQ(raw[1], (Seen{"   " + accents.substr(0, 6), 49997 + 2, true}));
        EXPECT_EQ(raw[2], (Seen{"x", 0, true}));

        options.trimmed = true;
        const std::vector<Seen> trimmed = readAll(text, step, options);
        options.trimmed = false;
        ASSERT_EQ(trimmed.size(), 3u);
        EXPECT_EQ(trimmed[0], (Seen{"ab" + accents.substr(0, 8), 49996 + 2, true}));
        EXPECT_EQ(trimmed[1], (Seen{accents.substr(0, 10), 49995, true}));
    }
    // Blanks after a short head: the whole trimmed line is the head.
    options.trimmed = true;
    EXPECT_EQ(readAll(" \tabc" + std::string(100000, ' ') + "\n", 1000, options),
              (std::vector<Seen>{{"abc" + std::string(7, ' '), 0, true}}));
    // Long blanks before a short text: dropped while they pass, so what is
    // kept stays short; the caller trims the rest.
    const std::vector<Seen> late = readAll(std::string(100000, ' ') + "abc\n", 1000, options);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_LT(late[0].bytes.size(), 70000u);
    EXPECT_EQ(late[0].bytes.find_first_not_of(' '), late[0].bytes.size() - 3);
    EXPECT_EQ(late[0].restUnits, 0u);
}

TEST(LineReader, BadBytesInTheRestAreReported) {
    LineReader::Options options;
    options.headBytes = 10;
    const std::string longA(100000, 'a');
    const std::vector<Seen> lines =
        readAll(longA + "\xFF" + longA + "\n" + longA + "\xC3\n" + "ok\n", 777, options);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[0].restValid);
    EXPECT_FALSE(lines[1].restValid); // ends inside a character
    EXPECT_EQ(lines[2], (Seen{"ok", 0, true}));
}

TEST(LineReader, WholeLinesWhenAsked) {
    LineReader::Options options;
    options.headBytes = 10;
    options.whole = true;
    const std::string longLine(200000, 'z');
    EXPECT_EQ(readAll(longLine + "\r\n", 5000, options), (std::vector<Seen>{{longLine, 0, true}}));
}

} // namespace
