#pragma once

#include <string>

// What the backend measures of one font, in whole pixels.
class FontFacts {
public:
    FontFacts() = default;
    FontFacts(const FontFacts&) = delete;
    FontFacts& operator=(const FontFacts&) = delete;
    virtual ~FontFacts() = default;

    virtual int stringWidth(const std::u16string& text) const = 0;
    virtual int charWidth(char16_t c) const = 0;
    // Leading, ascent and descent together.
    virtual int height() const = 0;
    virtual int ascent() const = 0;
    virtual int descent() const = 0;
    virtual int leading() const = 0;
};
