// The launcher's code-page conversions (the ANSI code page is UTF-8 here):
// any bytes or units convert or are refused without reading outside them;
// what converts comes back the same, and the results are NUL-terminated.
#include "CodePageConversion.h"
#include "FuzzInput.h"
#include "WinApi.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

std::size_t wideLength(LPCWSTR text) {
    std::size_t n = 0;
    while (text[n] != 0) {
        ++n;
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) {
        return 0;
    }
    // The launcher converts NUL-terminated text (byte count -1), up to the
    // first NUL of the bytes.
    const std::unique_ptr<char[]> terminated(new char[size + 1]);
    std::memcpy(terminated.get(), data, size);
    terminated[size] = '\0';
    const std::size_t length = std::strlen(terminated.get());

    // Bytes to units and back: after the first conversion (which replaces
    // what is not UTF-8) the text is stable, and ASCII returns as it was.
    LPWSTR wide = nullptr;
    const HRESULT toWide = MultiByteToWideAlloc(terminated.get(), -1, &wide);
    FUZZ_CHECK(toWide == S_OK || toWide == E_UNEXPECTED);
    FUZZ_CHECK((toWide == S_OK) == (wide != nullptr));
    // (No units at all convert to nothing, which the system calls a failure.)
    if (wide != nullptr && wide[0] == 0) {
        CrtFree(wide);
    } else if (wide != nullptr) {
        const std::size_t count = wideLength(wide);
        LPSTR back = nullptr;
        FUZZ_CHECK(WideToMultiByteAlloc(wide, static_cast<int>(count), &back) == S_OK);
        if (std::all_of(data, data + length, [](std::uint8_t b) { return b < 0x80; })) {
            FUZZ_CHECK(std::strlen(back) == length && std::memcmp(back, data, length) == 0);
        }
        LPWSTR again = nullptr;
        FUZZ_CHECK(MultiByteToWideAlloc(back, -1, &again) == S_OK);
        FUZZ_CHECK(std::u16string_view(reinterpret_cast<const char16_t*>(again)) ==
                   std::u16string_view(reinterpret_cast<const char16_t*>(wide), count));
        CrtFree(again);
        CrtFree(back);
        CrtFree(wide);
    }

    // The bytes as units: converted to bytes, which must read back the same
    // unless the units held half a surrogate pair.
    FuzzInput input(data, size);
    const std::u16string units = input.units();
    if (units.empty()) {
        return 0;
    }
    LPSTR narrow = nullptr;
    const HRESULT toNarrow = WideToMultiByteAlloc(reinterpret_cast<LPCWSTR>(units.c_str()),
                                                  static_cast<int>(units.size()), &narrow);
    FUZZ_CHECK(toNarrow == S_OK || toNarrow == E_UNEXPECTED);
    if (narrow != nullptr) {
        LPWSTR again = nullptr;
        const bool noNul = std::find(units.begin(), units.end(), u'\0') == units.end();
        if (noNul && !hasLoneSurrogate(units) && MultiByteToWideAlloc(narrow, -1, &again) == S_OK) {
            FUZZ_CHECK(std::u16string_view(reinterpret_cast<const char16_t*>(again)) == units);
            CrtFree(again);
        }
        CrtFree(narrow);
    }
    return 0;
}
