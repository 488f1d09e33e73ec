#pragma once

#include "Snapshot.h"

#include <string>

// A snapshot's pixels as the bytes of a 24-bit BMP file: the driver hands
// pixels to the backend as a picture file, which the backend reads as it
// reads every picture.
struct BmpFile final {
    static std::string bytes(const Snapshot& pixels);
};
