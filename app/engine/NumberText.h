#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whole numbers as text: strict reading, and writing in decimal.
class NumberText final {
public:
    NumberText() = delete;

    // The decimal form of a number, with a minus sign when negative.
    static std::u16string decimal(std::int32_t value) {
        const std::string digits = std::to_string(value);
        return std::u16string(digits.begin(), digits.end());
    }

    // A 32-bit signed integer in base 10 or 16: an optional "-", then one or
    // more digits (0-9, and upper-case A-F in base 16), nothing else: no
    // spaces, no "+". Values outside the 32-bit signed range give nothing.
    template <class Char>
    static std::optional<std::int32_t> parseInt32(std::basic_string_view<Char> text, int radix) {
        bool negative = false;
        if (!text.empty() && text.front() == Char('-')) {
            negative = true;
            text.remove_prefix(1);
        }
        if (text.empty()) {
            return std::nullopt;
        }
        std::int64_t magnitude = 0;
        for (const Char c : text) {
            int digit;
            if (c >= Char('0') && c <= Char('9')) {
                digit = static_cast<int>(c - Char('0'));
            } else if (radix == 16 && c >= Char('A') && c <= Char('F')) {
                digit = static_cast<int>(c - Char('A')) + 10;
            } else {
                return std::nullopt;
            }
            magnitude = magnitude * radix + digit;
            if (magnitude > 0x80000000LL) {
                return std::nullopt;
            }
        }
        const std::int64_t value = negative ? -magnitude : magnitude;
        if (value > 0x7FFFFFFFLL) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
    }
};
