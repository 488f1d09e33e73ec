#pragma once

#include "SelectionText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What the keeper is given on standard input: the X server time at which the
// program took the clipboard (decimal, not 0, then a line feed) and the line
// it put there (UTF-8, see SelectionText). The keeper takes the clipboard
// with that same time, so the server refuses it when anyone has copied since.
class HandOver final {
public:
    // The longest input: ten digits, the line feed and the longest text.
    static constexpr std::size_t MAX_BYTES = 11 + SelectionText::MAX_BYTES;

    // The hand-over read from `input`, or nothing when it is not one.
    static std::optional<HandOver> parse(std::string input);

    std::uint32_t since() const { return time; }
    const SelectionText& text() const { return line; }

private:
    HandOver(std::uint32_t since, SelectionText text);

    std::uint32_t time;
    SelectionText line;
};
