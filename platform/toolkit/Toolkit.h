#pragma once

#include "Geometry.h"

#include <memory>
#include <string>

class Image;

// Application-wide services of the layer.
class Toolkit final {
public:
    Toolkit() = delete;

    // Fetches an image by file name, relative to the working directory; never
    // fails (see Image).
    static std::shared_ptr<Image> getImage(const std::u16string& fileName);
    // Handles every event that is already waiting.
    static void sync();
    // The primary screen's size in pixels.
    static Size getScreenSize();
};
