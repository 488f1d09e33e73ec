/*
 * Wraps one QFontMetrics, made once at construction, and answers every FontFacts question from it.
 */
#pragma once

#include "Font.h"
#include "FontFacts.h"

#include <QFontMetrics>

// A font's measurements, as Qt lays the font out.
class QtFontFacts final : public FontFacts {
public:
    explicit QtFontFacts(const Font& font);

    int stringWidth(const std::u16string& text) const override;
    int charWidth(char16_t c) const override;
    // Height is Qt's line spacing, which adds the leading to the ascent and descent.
    int height() const override { return metrics_.lineSpacing(); }
    int ascent() const override { return metrics_.ascent(); }
    int descent() const override { return metrics_.descent(); }
    int leading() const override { return metrics_.leading(); }

private:
    QFontMetrics metrics_;
};
