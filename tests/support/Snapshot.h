#pragma once

#include "Color.h"
#include "Geometry.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The pixels of a component or window as a test driver grabbed them: a
// grid of colours, row by row, with no native type in sight.
class Snapshot final {
public:
    Snapshot() = default;
    Snapshot(int width, int height, std::vector<Color> pixels)
        : width_(width), height_(height), pixels_(std::move(pixels)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {width_, height_}; }
    bool empty() const { return pixels_.empty(); }
    Color pixel(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y * width_ + x)); }

    // The pixels of `area`, which lies inside the snapshot.
    Snapshot part(Rect area) const {
        std::vector<Color> pixels;
        pixels.reserve(static_cast<std::size_t>(area.width * area.height));
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x) {
                pixels.push_back(pixel(x, y));
            }
        }
        return Snapshot(area.width, area.height, std::move(pixels));
    }

    // The bounding box of the pixels of one colour within `within` (the
    // whole snapshot by default), or an empty rectangle.
    Rect inkBox(Color ink, Rect within) const {
        int left = within.x + within.width;
        int top = within.y + within.height;
        int right = within.x - 1;
        int bottom = within.y - 1;
        for (int y = within.y; y < within.y + within.height; ++y) {
            for (int x = within.x; x < within.x + within.width; ++x) {
                if (pixel(x, y) == ink) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (right < left) {
            return {};
        }
        return {left, top, right - left + 1, bottom - top + 1};
    }
    Rect inkBox(Color ink) const { return inkBox(ink, {0, 0, width_, height_}); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};
