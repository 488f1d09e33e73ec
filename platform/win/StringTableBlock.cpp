/*
 * Writes and reads the byte layout of one string-table block, in which the sixteen strings follow
 * each other and each one is a little-endian 16-bit unit count followed by its units. encode lays
 * them out back to back. lookup walks the counts from the start, skipping each earlier string,
 * until it reaches the index asked for.
 */
#include "StringTableBlock.h"

std::vector<BYTE> StringTableBlock::encode(const std::array<std::u16string, kStrings>& strings) {
    std::vector<BYTE> out;
    const auto put = [&out](char16_t unit) {
        out.push_back(static_cast<BYTE>(unit & 0xFF));
        out.push_back(static_cast<BYTE>(unit >> 8));
    };
    for (const std::u16string& s : strings) {
        // An empty string writes only its zero count, which is two bytes.
        put(static_cast<char16_t>(s.size()));
        for (const char16_t unit : s) {
            put(unit);
        }
    }
    return out;
}

std::optional<std::u16string> StringTableBlock::lookup(std::span<const BYTE> block, int index) {
    std::size_t at = 0;
    const auto unitAt = [&block](std::size_t pos) {
        return static_cast<char16_t>(block[pos] | (block[pos + 1] << 8));
    };
    for (int i = 0; i <= index; ++i) {
        // Each step needs two bytes for the count; with fewer left the block is too short and the
        // result is null.
        if (block.size() - at < 2 || at > block.size()) {
            return std::nullopt;
        }
        const std::size_t count = unitAt(at);
        at += 2;
        // Halving the remaining bytes compares units without multiplying count: with 7 bytes left
        // and a count of 4, 7 / 2 = 3 < 4, so the result is null.
        if ((block.size() - at) / 2 < count) {
            return std::nullopt;
        }
        if (i == index) {
            std::u16string s;
            for (std::size_t k = 0; k < count; ++k) {
                s.push_back(unitAt(at + 2 * k));
            }
            return s;
        }
        at += 2 * count;
    }
    return std::nullopt;
}
