#pragma once

#include "Font.h"
#include "TextMetrics.h"

#include <memory>
#include <string>

class FontFacts;

// Measurements of a font: text width, line height (leading, ascent and
// descent) and ascent, all in whole pixels, as the backend measures them.
class FontMetrics final : public TextMetrics {
public:
    explicit FontMetrics(const Font& font);

    int stringWidth(const std::u16string& text) const override;
    int charWidth(char16_t c) const;
    int getHeight() const;
    int getAscent() const;
    int getDescent() const;
    int getLeading() const;
    const Font& getFont() const { return font_; }

private:
    Font font_;
    std::shared_ptr<const FontFacts> facts_;
};
