#pragma once

// The resources of an executable: entries of type, integer name, language
// and bytes. The build attaches them to the end of the executable file as a
// block that ends with a 16-byte trailer, so a copy of the file carries them:
//
//   entries, each: type u16, name u16, language u16, 0 u16, size u32, bytes
//   trailer:       entry count u32, size of the entries u32, "RVRSRC01"
//
// All integers little-endian.

#include "WinTypes.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

class ResourceSet final {
public:
    struct Entry {
        WORD type = 0;
        WORD name = 0;
        WORD language = 0;
        std::vector<BYTE> data;
    };

    // Adds the entry, replacing one of the same type and name.
    void put(WORD type, WORD name, WORD language, std::vector<BYTE> data);
    // Removes the entry of this type and name; false when there is none.
    bool remove(WORD type, WORD name);
    // The entry of this type and name, in whatever language; null when none.
    const Entry* find(WORD type, WORD name) const;
    const std::vector<Entry>& entries() const { return entries_; }

    // The attached block, trailer included.
    std::vector<BYTE> serialize() const;

    // Where the attached block of a file's bytes begins: the file's size when
    // it has none. Null when the trailer is there but the block is damaged.
    static std::optional<std::size_t> attachedOffset(std::span<const BYTE> file);
    // The resources attached to a file's bytes: empty when there is no block,
    // null when the block is damaged.
    static std::optional<ResourceSet> readAttached(std::span<const BYTE> file);
    // The same for a file on disk; null also when it cannot be read.
    static std::optional<ResourceSet> readAttachedFile(const std::string& path);

    static constexpr std::size_t kTrailerSize = 16;

private:
    std::vector<Entry> entries_;
};
