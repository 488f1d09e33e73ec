/*
 * Every measurement comes from the FontFacts object that the backend installed at construction
 * made for this font. Nothing here adds to or caches those numbers.
 */
#include "FontMetrics.h"

#include "FontFacts.h"
#include "ToolkitBackend.h"

// The facts are fetched once here, so a later change of backend does not change this object's
// answers.
FontMetrics::FontMetrics(const Font& font)
    : font_(font), facts_(ToolkitBackend::current().fontFacts(font)) {}

int FontMetrics::stringWidth(const std::u16string& text) const {
    return facts_->stringWidth(text);
}

int FontMetrics::charWidth(char16_t c) const {
    return facts_->charWidth(c);
}

int FontMetrics::getHeight() const {
    return facts_->height();
}

int FontMetrics::getAscent() const {
    return facts_->ascent();
}

int FontMetrics::getDescent() const {
    return facts_->descent();
}

int FontMetrics::getLeading() const {
    return facts_->leading();
}
