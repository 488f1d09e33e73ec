#pragma once

#include <cstdint>

// An opaque RGB colour with 8-bit channels, the one colour type of the engine.
struct Color final {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b)
        : red(static_cast<std::uint8_t>(r)), green(static_cast<std::uint8_t>(g)),
          blue(static_cast<std::uint8_t>(b)) {}

    // The 24-bit value 0xRRGGBB.
    constexpr std::uint32_t rgb() const {
        return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | std::uint32_t{blue};
    }
    static constexpr Color fromRgb(std::uint32_t v) {
        return Color(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                     static_cast<int>(v & 0xFF));
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};
