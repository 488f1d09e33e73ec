#include "BmpFile.h"

#include <cstdint>

namespace {

void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

} // namespace

// The file header, the 40-byte information header, then the rows from the
// bottom up, three bytes a pixel (blue, green, red), each row padded to four
// bytes.
std::string BmpFile::bytes(const Snapshot& pixels) {
    const auto width = static_cast<std::uint32_t>(pixels.width());
    const auto height = static_cast<std::uint32_t>(pixels.height());
    const std::uint32_t row = (width * 3 + 3) & ~3u;
    const std::uint32_t headers = 14 + 40;
    std::string file = "BM";
    putLittleEndian(file, headers + row * height, 4);
    putLittleEndian(file, 0, 4);
    putLittleEndian(file, headers, 4);
    putLittleEndian(file, 40, 4);
    putLittleEndian(file, width, 4);
    putLittleEndian(file, height, 4);
    putLittleEndian(file, 1, 2);  // planes
    putLittleEndian(file, 24, 2); // bits per pixel
    putLittleEndian(file, 0, 4);  // no compression
    putLittleEndian(file, row * height, 4);
    putLittleEndian(file, 2835, 4); // 72 dots per inch, as dots per metre
    putLittleEndian(file, 2835, 4);
    putLittleEndian(file, 0, 4); // no palette
    putLittleEndian(file, 0, 4);
    for (int y = pixels.height() - 1; y >= 0; --y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const Color p = pixels.pixel(x, y);
            file += static_cast<char>(p.blue);
            file += static_cast<char>(p.green);
            file += static_cast<char>(p.red);
        }
        file.append(row - width * 3, '\0');
    }
    return file;
}
