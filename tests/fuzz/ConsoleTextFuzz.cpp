// The Windows build's console text, both ways, cut into reads anywhere:
// output bytes that are well-formed UTF-8 give exactly their text however
// they are cut (and any bytes give text without a crash); console reads give
// the UTF-8 of all units before the read that starts with Ctrl+Z, pairs cut
// by a read joined.
#include "ConsoleInputText.h"
#include "ConsoleOutputText.h"
#include "FuzzInput.h"
#include "Utf8.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t cutEvery = static_cast<std::uint8_t>(input.byte() % 7 + 1);
    const std::u16string units = input.unitsUntil(0);
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Output: the bytes in pieces of `cutEvery`.
    ConsoleOutputText output;
    std::u16string text;
    for (std::size_t at = 0; at < bytes.size(); at += cutEvery) {
        output.take(std::string_view(bytes).substr(at, cutEvery), text);
    }
    if (const auto whole = Utf8::decode(bytes)) {
        FUZZ_CHECK(text == *whole);
    }

    // Input: the units in reads of `cutEvery`.
    ConsoleInputText console;
    std::string read;
    std::u16string before; // the units before the ending read
    bool ended = false;
    for (std::size_t at = 0; at < units.size(); at += cutEvery) {
        const std::u16string_view piece = std::u16string_view(units).substr(at, cutEvery);
        const bool taken = console.take(piece, read);
        FUZZ_CHECK(taken == (!ended && piece.front() != u'\x1A'));
        ended = ended || !taken;
        if (!ended) {
            before += piece;
        }
    }
    console.end(read);
    FUZZ_CHECK(read == Utf8::encode(before));
    return 0;
}
