/*
 * Measures text widths with QFontMetrics built from the Qt font that toQFont makes, matching how
 * text is drawn.
 */
#include "QtFontFacts.h"

#include "QtFonts.h"

#include <QString>

QtFontFacts::QtFontFacts(const Font& font) : metrics_(toQFont(font)) {}

int QtFontFacts::stringWidth(const std::u16string& text) const {
    return metrics_.horizontalAdvance(QString::fromStdU16String(text));
}

int QtFontFacts::charWidth(char16_t c) const {
    return metrics_.horizontalAdvance(QChar(c));
}
