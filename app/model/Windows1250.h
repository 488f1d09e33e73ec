#pragma once

#include <string>
#include <string_view>

// The Central European Windows code page, for preferences files written on a
// Hungarian Windows system.
class Windows1250 final {
public:
    Windows1250() = delete;

    // Every byte maps to one character; the five bytes the code page leaves
    // unassigned map to the control characters of the same value, so nothing
    // is lost.
    static std::u16string decode(std::string_view bytes);
};
