#pragma once

// The system's wide text and the machine's own UTF-16 strings, copied unit
// by unit: both are UTF-16, but the system's unit type (WCHAR) need not be
// char16_t.

#include "WinTypes.h"

#include <string>
#include <string_view>

inline std::u16string fromWide(LPCWSTR text) {
    std::u16string out;
    for (; *text != 0; ++text) {
        out.push_back(static_cast<char16_t>(*text));
    }
    return out;
}

inline std::basic_string<WCHAR> toWide(std::u16string_view text) {
    return std::basic_string<WCHAR>(text.begin(), text.end());
}
