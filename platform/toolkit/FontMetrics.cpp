#include "FontMetrics.h"

#include <QString>

FontMetrics::FontMetrics(const Font& font) : font_(font), metrics_(font.toQFont()) {}

int FontMetrics::stringWidth(const std::u16string& text) const {
    return metrics_.horizontalAdvance(QString::fromStdU16String(text));
}

int FontMetrics::charWidth(char16_t c) const {
    return metrics_.horizontalAdvance(QChar(c));
}

int FontMetrics::getHeight() const {
    return metrics_.lineSpacing();
}

int FontMetrics::getAscent() const {
    return metrics_.ascent();
}

int FontMetrics::getDescent() const {
    return metrics_.descent();
}

int FontMetrics::getLeading() const {
    return metrics_.leading();
}
