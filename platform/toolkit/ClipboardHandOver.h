#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a program hands its clipboard keeper as it ends: the X server time at
// which the program took the clipboard (decimal, without leading zeros, never
// 0, which is CurrentTime and would win over any newer owner), a line feed,
// then the line it put there as UTF-8, up to the end of the input. The keeper
// takes the clipboard with that same time, so the server refuses it when
// anyone has copied since. The one statement of the format: the toolkit
// writes it, the keeper reads it. Standard library only.
class ClipboardHandOver final {
public:
    ClipboardHandOver() = delete;

    // The most bytes in front of the line: ten digits and the line feed.
    static constexpr std::size_t MAX_TIME_BYTES = 11;

    struct Parts {
        std::uint32_t since;
        std::string_view line; // the bytes after the time, as they came
    };

    // The hand-over of `utf8Line`, taken at `since` (not 0).
    static std::string write(std::uint32_t since, std::string_view utf8Line);

    // The time and the line of `input` (a view into it), or nothing when its
    // time is not one. Whether the line is UTF-8 is the reader's to check.
    static std::optional<Parts> read(std::string_view input);
};
