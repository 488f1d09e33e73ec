#pragma once

// Writes a class archive (layout in ClassArchive.h): the header with the
// entry count, 1 and 0; the entries in the order added; the names back to
// back from 16 + 12 * count; the class data back to back after the last
// name's NUL, with no alignment and nothing after the last block.

#include <cstdint>
#include <string>
#include <vector>

class ClassArchiveWriter final {
public:
    void add(std::string name, std::vector<std::uint8_t> classData);
    std::vector<std::uint8_t> write() const;

private:
    struct Entry {
        std::string name;
        std::vector<std::uint8_t> data;
    };
    std::vector<Entry> entries_;
};
