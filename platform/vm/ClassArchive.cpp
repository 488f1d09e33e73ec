/*
 * Parses a class archive from raw bytes into owned entries, each holding a name and a copy of its
 * class block, and looks entries up by name. read checks the fixed header and then walks the entry
 * table in order. For each entry it bounds-checks every offset and size against the whole buffer,
 * reads the NUL-ended name, copies the data and requires ClassFileBlock::declaredName to report
 * that same name. Any single failure rejects the whole archive. find scans the entries linearly
 * and returns the first one whose name matches.
 */
#include "ClassArchive.h"

#include "ClassFileBlock.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads a little-endian 32-bit value, so the bytes 02 00 00 00 give 2; the caller must already
// know that at + 4 does not exceed the span.
std::uint32_t u32At(std::span<const std::uint8_t> in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | (static_cast<std::uint32_t>(in[at + 1]) << 8) |
           (static_cast<std::uint32_t>(in[at + 2]) << 16) |
           (static_cast<std::uint32_t>(in[at + 3]) << 24);
}

} // namespace

std::optional<ClassArchive> ClassArchive::read(std::span<const std::uint8_t> bytes) {
    // Fields 8 and 12 must hold 1 and 0, exactly as ClassArchiveWriter emits them.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), "DNRC", 4) != 0 ||
        u32At(bytes, 8) != 1 || u32At(bytes, 12) != 0) {
        return std::nullopt;
    }
    const std::uint64_t count = u32At(bytes, 4);
    // Dividing the space left by kEntrySize, rather than multiplying count by it, cannot overflow.
    // For example, 40 bytes leave 24 after the header, room for 2 entries, so a count of 3 fails.
    // An empty archive is refused as well.
    if (count == 0 || (bytes.size() - kHeaderSize) / kEntrySize < count) {
        return std::nullopt;
    }
    ClassArchive archive;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + kEntrySize * i;
        const std::uint64_t nameOffset = u32At(bytes, at);
        const std::uint64_t dataSize = u32At(bytes, at + 4);
        const std::uint64_t dataOffset = u32At(bytes, at + 8);
        // dataOffset may equal the size only together with a dataSize of 0. The subtraction runs
        // only after dataOffset <= size has been checked, so it cannot wrap.
        if (nameOffset >= bytes.size() || dataOffset > bytes.size() ||
            dataSize > bytes.size() - dataOffset) {
            return std::nullopt;
        }
        const auto nameBegin = bytes.begin() + static_cast<std::ptrdiff_t>(nameOffset);
        const auto nameEnd = std::find(nameBegin, bytes.end(), std::uint8_t{0});
        // The name must end in a NUL inside the buffer and must not be empty.
        if (nameEnd == bytes.end() || nameEnd == nameBegin) {
            return std::nullopt;
        }
        Entry entry;
        entry.name.assign(nameBegin, nameEnd);
        const auto dataBegin = bytes.begin() + static_cast<std::ptrdiff_t>(dataOffset);
        entry.data.assign(dataBegin, dataBegin + static_cast<std::ptrdiff_t>(dataSize));
        // A block that is not a readable class, or that declares a different class, rejects the
        // archive.
        if (ClassFileBlock::declaredName(entry.data) != entry.name) {
            return std::nullopt;
        }
        archive.entries_.push_back(std::move(entry));
    }
    return archive;
}

const ClassArchive::Entry* ClassArchive::find(const std::string& name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}
