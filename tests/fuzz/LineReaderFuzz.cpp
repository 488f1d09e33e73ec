// ravola-render's reader of standard input: the lines it gives are those of
// a plain split at LF (one CR at a line's end dropped), whole when asked for,
// else each whole or a head of it, however the bytes are formed.
#include "FuzzInput.h"
#include "LineReader.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> plainSplit(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t mode = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    LineReader::Options options;
    options.whole = (mode & 1) != 0;
    options.headBytes = 4 + (mode >> 2); // small heads reach the long-line path
    std::stringbuf in(text);
    LineReader reader(in, options);

    const std::vector<std::string> expected = plainSplit(text);
    std::size_t count = 0;
    LineReader::Line line;
    while (reader.next(line)) {
        FUZZ_CHECK(count < expected.size());
        const std::string& want = expected[count];
        if (options.whole || line.restUnits == 0) {
            FUZZ_CHECK(line.bytes == want);
        } else {
            FUZZ_CHECK(want.compare(0, line.bytes.size(), line.bytes) == 0);
            FUZZ_CHECK(line.bytes.size() < want.size());
        }
        ++count;
    }
    FUZZ_CHECK(count == expected.size());
    return 0;
}
