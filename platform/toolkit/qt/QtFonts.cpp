/*
 * Maps the logical faces to Liberation families, with Sans for any face other than Mono or Serif.
 */
#include "QtFonts.h"

#include <QString>

QFont toQFont(const Font& font) {
    QString family = QStringLiteral("Liberation Sans");
    if (font.face() == Font::Face::Mono) {
        family = QStringLiteral("Liberation Mono");
    } else if (font.face() == Font::Face::Serif) {
        family = QStringLiteral("Liberation Serif");
    }
    QFont f(family);
    // A size of zero or less becomes one pixel, since Qt ignores pixel sizes below one.
    f.setPixelSize(font.getSize() > 0 ? font.getSize() : 1);
    f.setBold(font.isBold());
    f.setItalic(font.isItalic());
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}
