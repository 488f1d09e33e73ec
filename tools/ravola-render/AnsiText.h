#pragma once

#include <string>
#include <string_view>

// The terminal form of a colour-code string as the preview label draws it:
// 24-bit SGR colours (written only when the colour changes), SGR 39 for the
// default colour, control characters shown as U+FFFD, a reset at the end.
class AnsiText final {
public:
    AnsiText() = delete;

    // Appends the terminal form of `colorCodeString` to `out`.
    static void append(std::u16string_view colorCodeString, std::string& out);
};
