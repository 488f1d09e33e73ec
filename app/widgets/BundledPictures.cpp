/*
 * Returns the bytes of the carried picture whose name equals fileName exactly, found by a linear
 * search of the table; no match gives an empty span.
 */
#include "BundledPictures.h"

#include <algorithm>

std::span<const unsigned char> BundledPictures::find(std::u16string_view fileName) {
    const std::span<const Entry> entries = all();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const Entry& entry) { return entry.name == fileName; });
    return it == entries.end() ? std::span<const unsigned char>() : it->bytes;
}
