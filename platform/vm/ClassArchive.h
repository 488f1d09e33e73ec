#pragma once

// A class archive ("DNRC"): a 16-byte header (magic "DNRC", entry count, 1,
// 0), a 12-byte entry per class (name offset, data size, data offset), then
// the names, each ended by a NUL, then the class data. Integers are 32-bit
// little-endian; offsets count from the archive's first byte.
//
// The reader trusts nothing: every offset and size is checked against the
// archive, every name must end within it, and every class must be a class
// block that declares the entry's own name.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class ClassArchive final {
public:
    struct Entry {
        std::string name;
        std::vector<std::uint8_t> data;
    };

    static constexpr std::size_t kHeaderSize = 16;
    static constexpr std::size_t kEntrySize = 12;

    // Null when the bytes are not a usable archive.
    static std::optional<ClassArchive> read(std::span<const std::uint8_t> bytes);

    // The entry of a class; null when the archive has none of that name.
    const Entry* find(const std::string& name) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};
