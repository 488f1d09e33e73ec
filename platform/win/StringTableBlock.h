#pragma once

// One block of a string table: 16 strings, ids 16 * (block - 1) to
// 16 * (block - 1) + 15, each stored as a 16-bit unit count and its UTF-16
// units (an empty string is a count of 0).

#include "WinTypes.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

class StringTableBlock final {
public:
    StringTableBlock() = delete;

    static constexpr int kStrings = 16;

    static WORD blockOf(UINT id) { return static_cast<WORD>(id / kStrings + 1); }
    static int indexOf(UINT id) { return static_cast<int>(id % kStrings); }

    static std::vector<BYTE> encode(const std::array<std::u16string, kStrings>& strings);
    // The string at index; null when the block is too short to hold it.
    static std::optional<std::u16string> lookup(std::span<const BYTE> block, int index);
};
