/*
 * Tests OutputBuffer, a streambuf with a fixed room that hands its bytes to a virtual writeOut in
 * chunks. RecordingBuffer keeps each chunk, or throws while failing is set. A parameterised table
 * drives sputn, sputc and pubsync on an 8-byte buffer and compares the chunks. Two more tests
 * cover a failed write and use through an ostream.
 */
#include "OutputBuffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records each chunk handed out; fails the writes while told to.
class RecordingBuffer final : public OutputBuffer {
public:
    explicit RecordingBuffer(std::size_t size) : OutputBuffer(size) {}

    std::vector<std::string> chunks;
    bool failing = false;

protected:
    // Each call is recorded as one chunk, so the tests see both the bytes and how the buffer
    // grouped them.
    void writeOut(const char* data, std::size_t size) override {
        if (failing) {
            // A failed write is reported by throwing, and the failure test expects pubsync to pass
            // that throw on.
            throw std::runtime_error("cannot write the output");
        }
        chunks.emplace_back(data, size);
    }
};

struct Case {
    const char* name;
    std::vector<std::string> writes; // each through one sputn; "\n" through sputc
    bool syncAtEnd;
    std::vector<std::string> chunks;
};

// Lets gtest name each parameterised case by its description rather than by dumping the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class OutputBufferTable : public testing::TestWithParam<Case> {};

TEST_P(OutputBufferTable, HandsOutTheBytesInOrderInTheseChunks) {
    const Case& c = GetParam();
    RecordingBuffer buffer(8);
    for (const std::string& write : c.writes) {
        // A lone newline goes through sputc, which exercises the one-character path separately
        // from sputn.
        if (write == "\n") {
            buffer.sputc('\n');
        } else {
            // sputn must report every byte as taken, including those that go out unbuffered.
            EXPECT_EQ(buffer.sputn(write.data(), static_cast<std::streamsize>(write.size())),
                      static_cast<std::streamsize>(write.size()));
        }
    }
    if (c.syncAtEnd) {
        EXPECT_EQ(buffer.pubsync(), 0);
    }
    EXPECT_EQ(buffer.chunks, c.chunks);
}

// With 8 bytes of room, "abcde" then "fghij" would need 10 bytes, so the first five drain before
// the rest are buffered. A 10-byte write after "ab" drains "ab" first and then goes out as one
// chunk of its own.
INSTANTIATE_TEST_SUITE_P(
    Writes, OutputBufferTable,
    testing::Values(
        Case{"small writes stay until the sync", {"ab", "cd"}, false, {}},
        Case{"the sync hands them out as one", {"ab", "cd"}, true, {"abcd"}},
        Case{"a sync with nothing buffered writes nothing", {}, true, {}},
        Case{"exactly full stays buffered", {"abcdefgh"}, false, {}},
        Case{"a write past the room drains first", {"abcde", "fghij"}, true, {"abcde", "fghij"}},
        Case{"a character past the room drains first", {"abcdefgh", "\n"}, true,
             {"abcdefgh", "\n"}},
        Case{"a write as large as the buffer goes out unbuffered after the rest",
             {"ab", "0123456789"}, false, {"ab", "0123456789"}},
        Case{"a large write with nothing buffered is one chunk", {"0123456789"}, false,
             {"0123456789"}}));

TEST(OutputBuffer, AFailedWriteThrowsAndItsBytesAreNotOfferedAgain) {
    RecordingBuffer buffer(8);
    buffer.sputn("abc", 3);
    buffer.failing = true;
    EXPECT_THROW(buffer.pubsync(), std::runtime_error);
    buffer.failing = false;
    buffer.sputn("de", 2);
    buffer.pubsync();
    // The bytes of the failed write are not kept, so only "de" reaches writeOut.
    EXPECT_EQ(buffer.chunks, std::vector<std::string>{"de"});
}

TEST(OutputBuffer, AStreamOnItWritesOnFlush) {
    RecordingBuffer buffer(64);
    std::ostream out(&buffer);
    // The multi-byte UTF-8 letters and 42 together stay under 64 bytes, so nothing leaves before
    // the flush.
    out << "árvíztűrő " << 42;
    EXPECT_TRUE(buffer.chunks.empty());
    out << std::flush;
    EXPECT_EQ(buffer.chunks, std::vector<std::string>{"árvíztűrő 42"});
}

} // namespace
