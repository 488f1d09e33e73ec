#pragma once

#include "Color.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The terminal form of a colour-code string as the preview label draws it:
// 24-bit SGR colours (written only when the colour changes), SGR 39 for the
// default colour, control characters shown as U+FFFD, a reset at the end.
class AnsiText final {
public:
    // A writer for a long string given part by part (see appendPart).
    AnsiText() = default;

    // Room that writeTo needs for a colour-code string of `units` units: at
    // most a colour switch and three bytes a unit, and the reset.
    static constexpr std::size_t room(std::size_t units) { return 22 * units + 4; }

    // Writes the terminal form of `colorCodeString` to `out`, which has
    // room(colorCodeString.size()) bytes; returns the end of what was written.
    static char* writeTo(std::u16string_view colorCodeString, char* out);

    // Appends to `out` the terminal form of the next part of a long string, as
    // far as it can be read yet (a colour switch cut by the part's end waits
    // for the next part); the last part ends with the reset. Memory stays that
    // of a part, not of the whole string.
    void appendPart(std::u16string_view part, bool last, std::string& out);

private:
    char* writePart(std::u16string_view part, bool last, char* out, std::size_t& read);

    std::optional<Color> reading_; // the colour the reader has in force
    std::optional<Color> shown_;   // the terminal's; it starts in its default colour
    std::u16string unread_;
};
