#pragma once

#include <string>

// Text measurement in the font that a drawing surface draws with.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual int stringWidth(const std::u16string& text) const = 0;
};
