#pragma once

#include "ClipboardHandOver.h"
#include "SelectionText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The hand-over the keeper is given on standard input (ClipboardHandOver: a
// time, a line feed, the line), taken when its line is one the keeper can
// hold (SelectionText: UTF-8 within its limit).
class HandOver final {
public:
    // The longest input: the time with its line feed, and the longest text.
    static constexpr std::size_t MAX_BYTES =
        ClipboardHandOver::MAX_TIME_BYTES + SelectionText::MAX_BYTES;

    // The hand-over read from `input`, or nothing when it is not one.
    static std::optional<HandOver> parse(std::string_view input);

    std::uint32_t since() const { return time; }
    const SelectionText& text() const { return line; }

private:
    HandOver(std::uint32_t since, SelectionText text);

    std::uint32_t time;
    SelectionText line;
};
