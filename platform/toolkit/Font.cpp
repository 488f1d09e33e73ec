#include "Font.h"

#include <QString>

#include <utility>

namespace {

QString familyFor(const std::u16string& name) {
    const QString n = QString::fromStdU16String(name).toLower();
    if (n == u"monospaced" || n == u"courier" || n == u"dialoginput") {
        return QStringLiteral("Liberation Mono");
    }
    if (n == u"serif" || n == u"timesroman") {
        return QStringLiteral("Liberation Serif");
    }
    return QStringLiteral("Liberation Sans");
}

} // namespace

Font::Font(std::u16string name, int style, int size)
    : name_(std::move(name)), style_(style), size_(size) {}

Font Font::defaultFont() {
    return Font(u"SansSerif", PLAIN, 12);
}

QFont Font::toQFont() const {
    QFont f(familyFor(name_));
    f.setPixelSize(size_ > 0 ? size_ : 1);
    f.setBold((style_ & BOLD) != 0);
    f.setItalic((style_ & ITALIC) != 0);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}
