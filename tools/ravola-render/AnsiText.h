#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The terminal form of a colour-code string as the preview label draws it:
// 24-bit SGR colours (written only when the colour changes), SGR 39 for the
// default colour, control characters shown as U+FFFD, a reset at the end.
class AnsiText final {
public:
    AnsiText() = delete;

    // Room that writeTo needs for a colour-code string of `units` units: at
    // most a colour switch and three bytes a unit, and the reset.
    static constexpr std::size_t room(std::size_t units) { return 22 * units + 4; }

    // Writes the terminal form of `colorCodeString` to `out`, which has
    // room(colorCodeString.size()) bytes; returns the end of what was written.
    static char* writeTo(std::u16string_view colorCodeString, char* out);

    // Appends the terminal form of `colorCodeString` to `out`.
    static void append(std::u16string_view colorCodeString, std::string& out);
};
