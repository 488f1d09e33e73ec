/*
 * Builds a class archive in memory. add queues entries in call order without checking for
 * duplicates. write lays out the header, then the entry table, then all names, then all data,
 * computing every offset before anything after the table is appended.
 */
#include "ClassArchiveWriter.h"

#include "ClassArchive.h"

namespace {

// Writes the low 32 bits of value, least significant byte first.
void put32(std::vector<std::uint8_t>& out, std::size_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

} // namespace

void ClassArchiveWriter::add(std::string name, std::vector<std::uint8_t> classData) {
    entries_.push_back(Entry{std::move(name), std::move(classData)});
}

std::vector<std::uint8_t> ClassArchiveWriter::write() const {
    std::vector<std::uint8_t> out;
    for (const char c : {'D', 'N', 'R', 'C'}) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    put32(out, entries_.size());
    put32(out, 1);
    put32(out, 0);
    // With two entries named "A" and "Bc", names start at 16 + 24 = 40 and data at 40 + 2 + 3 =
    // 45, each name counting its NUL.
    std::size_t nameOffset = ClassArchive::kHeaderSize + ClassArchive::kEntrySize * entries_.size();
    std::size_t dataOffset = nameOffset;
    for (const Entry& e : entries_) {
        dataOffset += e.name.size() + 1;
    }
    for (const Entry& e : entries_) {
        put32(out, nameOffset);
        put32(out, e.data.size());
        put32(out, dataOffset);
        // Both offsets advance in step with the order in which names and data are appended below.
        nameOffset += e.name.size() + 1;
        dataOffset += e.data.size();
    }
    for (const Entry& e : entries_) {
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.push_back(0);
    }
    for (const Entry& e : entries_) {
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    return out;
}
