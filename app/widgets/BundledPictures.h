#pragma once

#include <span>
#include <string_view>

// The program's own pictures (the .gif and .jpg files of data/), carried
// inside the program so that a copy without its files beside it still shows
// a whole window. The build writes their bytes into BundledPicturesTable.cpp
// (cmake/FileTable.cmake).
class BundledPictures final {
public:
    BundledPictures() = delete;

    struct Entry {
        std::u16string_view name; // the file name, "Button1.gif"
        std::span<const unsigned char> bytes;
    };

    // Every carried picture, in the order of their file names.
    static std::span<const Entry> all();
    // The bytes of the picture carried under `fileName`; empty when the
    // program carries none of that name.
    static std::span<const unsigned char> find(std::u16string_view fileName);
};
