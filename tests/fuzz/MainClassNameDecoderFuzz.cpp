// The launcher's decoder of the main class name: it never reads past the
// NUL, writes exactly the units it counts, and ASCII comes through as it is.
#include "FuzzInput.h"
#include "MainClassNameDecoder.h"
#include "WinApi.h"

#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A heap copy ending at its NUL, so a read past it is caught.
    const std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';
    const std::size_t length = std::strlen(text.get());

    const int count = Utf8CharCount(text.get());
    FUZZ_CHECK(count >= 0 && static_cast<std::size_t>(count) <= length);
    std::vector<WCHAR> units(static_cast<std::size_t>(count));
    Utf8DecodeInto(text.get(), count, units.data());

    LPWSTR copy = Utf8ToWideAlloc(text.get());
    FUZZ_CHECK(copy != nullptr);
    FUZZ_CHECK(std::equal(units.begin(), units.end(), copy) && copy[count] == 0);
    CrtFree(copy);

    bool ascii = true;
    for (std::size_t i = 0; i < length; ++i) {
        ascii = ascii && static_cast<unsigned char>(text[i]) < 0x80;
    }
    if (ascii) {
        FUZZ_CHECK(static_cast<std::size_t>(count) == length);
        for (std::size_t i = 0; i < length; ++i) {
            FUZZ_CHECK(units[i] == static_cast<WCHAR>(text[i]));
        }
    }
    return 0;
}
