/*
 * Keeps a list of resource entries and converts it to and from the block appended to an
 * executable. serialize writes each entry's header and bytes, then the trailer. attachedOffset and
 * readAttached work back from the trailer at the end of a byte span to find and parse the block.
 * readAttachedFile reads only the trailer and then the block from disk and passes those bytes to
 * readAttached. A span that does not end in the trailer's magic counts as having no block.
 */
#include "ResourceSet.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

constexpr char kMagic[8] = {'R', 'V', 'R', 'S', 'R', 'C', '0', '1'};
// Entry header: three u16 fields, a zero u16 and a u32 size, 2+2+2+2+4 = 12 bytes.
constexpr std::size_t kEntryHeaderSize = 12;

// Little-endian: 0x1234 is written as 0x34 then 0x12.
void putU16(std::vector<BYTE>& out, WORD value) {
    out.push_back(static_cast<BYTE>(value & 0xFF));
    out.push_back(static_cast<BYTE>(value >> 8));
}

void putU32(std::vector<BYTE>& out, DWORD value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<BYTE>((value >> shift) & 0xFF));
    }
}

// Callers make sure at through at+1 (at+3 for getU32) lie inside the span.
WORD getU16(std::span<const BYTE> in, std::size_t at) {
    return static_cast<WORD>(in[at] | (in[at + 1] << 8));
}

DWORD getU32(std::span<const BYTE> in, std::size_t at) {
    return static_cast<DWORD>(in[at]) | (static_cast<DWORD>(in[at + 1]) << 8) |
           (static_cast<DWORD>(in[at + 2]) << 16) | (static_cast<DWORD>(in[at + 3]) << 24);
}

// Requires all 16 trailer bytes, not just the 8 magic ones, so the count and size fields in front
// of the magic can be read afterwards.
bool hasTrailer(std::span<const BYTE> file) {
    return file.size() >= ResourceSet::kTrailerSize &&
           std::memcmp(file.data() + file.size() - sizeof kMagic, kMagic, sizeof kMagic) == 0;
}

} // namespace

// The old entry goes whatever its language, and the new one is appended, so a replaced entry moves
// to the end of the list.
void ResourceSet::put(WORD type, WORD name, WORD language, std::vector<BYTE> data) {
    remove(type, name);
    entries_.push_back(Entry{type, name, language, std::move(data)});
}

bool ResourceSet::remove(WORD type, WORD name) {
    const auto old = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.type == type && e.name == name;
    });
    const bool found = old != entries_.end();
    entries_.erase(old, entries_.end());
    return found;
}

// Returns a pointer into entries_, which a later put or remove can invalidate.
const ResourceSet::Entry* ResourceSet::find(WORD type, WORD name) const {
    for (const Entry& e : entries_) {
        if (e.type == type && e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

std::vector<BYTE> ResourceSet::serialize() const {
    std::vector<BYTE> out;
    for (const Entry& e : entries_) {
        putU16(out, e.type);
        putU16(out, e.name);
        putU16(out, e.language);
        putU16(out, 0);
        putU32(out, static_cast<DWORD>(e.data.size()));
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    // The size counts the entry bytes only, not the trailer: one entry with 3 data bytes gives a
    // block size of 15 and 31 bytes in all.
    const auto blockSize = static_cast<DWORD>(out.size());
    putU32(out, static_cast<DWORD>(entries_.size()));
    putU32(out, blockSize);
    out.insert(out.end(), std::begin(kMagic), std::end(kMagic));
    return out;
}

std::optional<std::size_t> ResourceSet::attachedOffset(std::span<const BYTE> file) {
    if (!hasTrailer(file)) {
        return file.size();
    }
    // A 100-byte file with a block size of 15 has its trailer at 84 and its block at 69. A block
    // size above 84 cannot fit before the trailer.
    const std::size_t trailer = file.size() - kTrailerSize;
    const DWORD blockSize = getU32(file, trailer + 4);
    if (blockSize > trailer) {
        return std::nullopt;
    }
    return trailer - blockSize;
}

std::optional<ResourceSet> ResourceSet::readAttached(std::span<const BYTE> file) {
    ResourceSet set;
    if (!hasTrailer(file)) {
        return set;
    }
    const std::optional<std::size_t> start = attachedOffset(file);
    if (!start) {
        return std::nullopt;
    }
    const std::size_t end = file.size() - kTrailerSize;
    const DWORD count = getU32(file, end);
    std::size_t at = *start;
    for (DWORD i = 0; i < count; ++i) {
        // Both checks subtract from end, which at never passes, so a huge size in a damaged entry
        // is caught instead of wrapping around.
        if (end - at < kEntryHeaderSize) {
            return std::nullopt;
        }
        Entry e;
        e.type = getU16(file, at);
        e.name = getU16(file, at + 2);
        e.language = getU16(file, at + 4);
        // The u16 at offset 6 is the zero padding and is not read back.
        const DWORD size = getU32(file, at + 8);
        at += kEntryHeaderSize;
        if (end - at < size) {
            return std::nullopt;
        }
        e.data.assign(file.begin() + static_cast<std::ptrdiff_t>(at),
                      file.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        set.entries_.push_back(std::move(e));
    }
    // Bytes left over after the counted entries mean the count and the block size disagree.
    if (at != end) {
        return std::nullopt;
    }
    return set;
}

std::optional<ResourceSet> ResourceSet::readAttachedFile(const std::string& path) {
    // Reads only the trailer and the block, not the whole program.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    // The stream was opened at its end, so tellg gives the file's size.
    const auto fileSize = static_cast<std::size_t>(in.tellg());
    if (fileSize < kTrailerSize) {
        return ResourceSet();
    }
    std::vector<BYTE> trailer(kTrailerSize);
    in.seekg(static_cast<std::streamoff>(fileSize - kTrailerSize));
    in.read(reinterpret_cast<char*>(trailer.data()), static_cast<std::streamsize>(kTrailerSize));
    if (!in) {
        return std::nullopt;
    }
    if (!hasTrailer(trailer)) {
        return ResourceSet();
    }
    const DWORD blockSize = getU32(trailer, 4);
    // Checked before the tail is allocated, so a damaged size cannot ask for more bytes than the
    // file has.
    if (blockSize > fileSize - kTrailerSize) {
        return std::nullopt;
    }
    std::vector<BYTE> tail(blockSize + kTrailerSize);
    in.seekg(static_cast<std::streamoff>(fileSize - tail.size()));
    in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    if (!in) {
        return std::nullopt;
    }
    // The tail holds exactly the block and the trailer, so readAttached's offsets start at the
    // block.
    return readAttached(tail);
}
