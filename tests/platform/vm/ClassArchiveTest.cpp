/*
 * Checks the class archive format: a little-endian header of four u32 fields (magic, entry count,
 * a field that is 1 here, then 0), one 12-byte entry per class (name offset, data size, data
 * offset), the NUL-ended names, then the class blocks back to back. The tests compare a writer's
 * output byte for byte, walk the shipped archive's offsets, and show that ClassArchive::read
 * refuses each kind of damage.
 */
#include "ClassArchive.h"
#include "ClassArchiveWriter.h"
#include "ClassFileBlock.h"
#include "LauncherResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian read; the top byte is widened to uint32 before its shift, because shifting the
// promoted int left by 24 could reach its sign bit.
std::uint32_t u32At(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void setU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

TEST(ClassArchive, OneEntryLayout) {
    const Bytes data = ClassFileBlock::minimal("Ravola", "ravola/Object");
    ClassArchiveWriter writer;
    writer.add("Ravola", data);
    const Bytes archive = writer.write();

    // The 16-byte header plus one 12-byte entry puts the name at 28; "Ravola" with its NUL takes 7
    // bytes, so the data starts at 35.
    Bytes expected = {'D', 'N', 'R', 'C', 1,   0,   0,
                      0,   1,   0,   0,   0,   0,   0,
                      0,   0,   28,  0,   0,   0,   static_cast<std::uint8_t>(data.size()),
                      0,   0,   0,   35,  0,   0,   0,
                      'R', 'a', 'v', 'o', 'l', 'a', 0};
    expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_EQ(archive, expected);
}

TEST(ClassArchive, ClassBlockBeginsWithMagicAndVersion) {
    const Bytes data = ClassFileBlock::minimal("Help", "ravola/Object");
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 8), (Bytes{0xCA, 0xFE, 0xBA, 0xBE, 0, 3, 0, 45}));
    EXPECT_EQ(ClassFileBlock::declaredName(data), "Help");
}

TEST(ClassArchive, ShippedLayoutOffsets) {
    const Bytes archive = LauncherResources::classArchive();
    const std::vector<std::string>& names = LauncherResources::classNames();
    ASSERT_EQ(names.size(), 15u);
    EXPECT_EQ(u32At(archive, 4), 15u);
    // 15 entries of 12 bytes after the 16-byte header: 16 + 180 = 196.
    EXPECT_EQ(u32At(archive, 16), 196u);     // the first name
    EXPECT_EQ(u32At(archive, 16 + 8), 337u); // the first class data
    std::uint32_t nameOffset = 196;
    std::uint32_t dataOffset = 337;
    // Each entry's offsets must follow on from the previous entry's: names packed with their NULs,
    // data blocks packed by their sizes, so the last block ends exactly at the archive's end.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t entry = 16 + 12 * i;
        EXPECT_EQ(u32At(archive, entry), nameOffset) << names[i];
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&archive[nameOffset])), names[i]);
        EXPECT_EQ(u32At(archive, entry + 8), dataOffset) << names[i];
        nameOffset += static_cast<std::uint32_t>(names[i].size() + 1);
        dataOffset += u32At(archive, entry + 4);
    }
    EXPECT_EQ(nameOffset, 337u); // after the NUL of ChatText at 336
    EXPECT_EQ(dataOffset, archive.size());

    const std::optional<ClassArchive> read = ClassArchive::read(archive);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->entries().front().name, "Ravola");
    EXPECT_NE(read->find("ChatText"), nullptr);
    EXPECT_EQ(read->find("Nobody"), nullptr);
}

TEST(ClassArchive, RefusesWhatItCannotUse) {
    const Bytes good = LauncherResources::classArchive();
    const std::pair<const char*, std::function<void(Bytes&)>> damages[] = {
        {"magic", [](Bytes& b) { b[0] = 'X'; }},
        {"cut in the header", [](Bytes& b) { b.resize(15); }},
        {"header field 1", [](Bytes& b) { setU32(b, 8, 2); }},
        {"no entries", [](Bytes& b) { setU32(b, 4, 0); }},
        {"more entries than fit", [](Bytes& b) { setU32(b, 4, 0x40000000); }},
        {"name beyond the end",
         [](Bytes& b) { setU32(b, 16, static_cast<std::uint32_t>(b.size())); }},
        {"data beyond the end", [](Bytes& b) { setU32(b, 20, 0xFFFFFFF0); }},
        {"last block cut short", [](Bytes& b) { b.pop_back(); }},
        {"class magic", [](Bytes& b) { b[337] = 0; }},
        {"class declares another name", [](Bytes& b) { b[196] = 'X'; }},
    };
    // Each damage is applied to a fresh copy, so every case tests one fault alone; 0x40000000
    // entries of 12 bytes make 3 × 2^32 bytes, which is 0 in 32-bit arithmetic, so that count must
    // be refused rather than wrap.
    for (const auto& [name, damage] : damages) {
        Bytes bytes = good;
        damage(bytes);
        EXPECT_FALSE(ClassArchive::read(bytes).has_value()) << name;
    }
}

} // namespace
