/*
 * Paints a label's background, colour-coded text, optional 3-D frame and arrow. It keeps its own
 * copies of the colours and font beside Panel's, so paint reads them directly. Every short
 * constructor delegates to the full one, which passes the colours and font through the setters so
 * that the font's metrics get computed.
 */
#include "ChatLabel.h"

#include "ColorString.h"
#include "Colors.h"
#include "Graphics.h"

#include <utility>

namespace {

Font labelFont() {
    return Font(u"Helvetica", Font::PLAIN, 12);
}

} // namespace

ChatLabel::ChatLabel() : ChatLabel(u"", Colors::black, Colors::lightGrey, labelFont(), false, 0) {}

ChatLabel::ChatLabel(std::u16string text)
    : ChatLabel(std::move(text), Colors::black, Colors::lightGrey, labelFont(), true, 0) {}

ChatLabel::ChatLabel(std::u16string text, std::int32_t arrowType)
    : ChatLabel(std::move(text), Colors::black, Colors::lightGrey, labelFont(), true, arrowType) {}

ChatLabel::ChatLabel(std::u16string text, Color foreground, Color background, const Font& font,
                     bool is3D)
    : ChatLabel(std::move(text), foreground, background, font, is3D, 0) {}

ChatLabel::ChatLabel(std::u16string initialText, Color foreground, Color background,
                     const Font& initialFont, bool threeD, std::int32_t arrow)
    : fgColor(foreground), bgColor(background), font(initialFont), fm(initialFont),
      text(std::move(initialText)), is3D(threeD), arrowType(arrow) {
    // The setters are called, not just the initialisers, because only setFont fills linediff and
    // baseline; without it both would stay 0 and the preferred height would be 4.
    setBackground(background);
    setForeground(foreground);
    setFont(initialFont);
}

void ChatLabel::setBackground(Color color) {
    bgColor = color;
    Panel::setBackground(color);
}

void ChatLabel::setForeground(Color color) {
    fgColor = color;
    Panel::setForeground(color);
}

void ChatLabel::setFont(const Font& f) {
    font = f;
    Panel::setFont(f);
    fm = FontMetrics(f);
    linediff = fm.getHeight();
    baseline = fm.getAscent();
    repaint();
}

void ChatLabel::setText(std::u16string newText) {
    // Only the plain text is compared, so a change that touches just the colour codes tells the
    // screen reader nothing.
    const std::u16string before = accessibleText();
    text = std::move(newText);
    repaint();
    if (accessibleText() != before) {
        accessibleNameChanged();
        accessibleTextChanged(before);
    }
}

std::u16string ChatLabel::accessibleText() const {
    return ColorString::plainText(text);
}

void ChatLabel::setArrow(std::int32_t type) {
    arrowType = type;
    repaint();
}

void ChatLabel::update(Graphics& g) {
    // The paint covers the whole label, so there is no clearing first.
    paint(g);
}

void ChatLabel::paint(Graphics& g) {
    const int w = width();
    const int h = height();
    g.setColor(bgColor);
    g.fillRect(0, 0, w, h);
    g.setFont(font);
    // This centres the ascent vertically with a 2-pixel left inset: for h 20 and an ascent of 12,
    // the baseline lands at ((20 + 12) >> 1) - 1 = 15.
    ColorString::drawColorString(g, fm, fgColor, text, 2, ((h + baseline) >> 1) - 1, false);
    if (is3D) {
        g.setColor(Colors::lightGrey);
        g.draw3DRect(0, 0, w - 1, h - 1, true);
    }
    drawArrow(g, w, h);
}

void ChatLabel::drawArrow(Graphics& g, int w, int h) const {
    if (arrowType != ARROW_UP && arrowType != ARROW_DOWN) {
        return;
    }
    g.setColor(Colors::black);
    // Draws eight lines of widths 1, 3, ..., 15 centred 12 pixels from the right edge. With h 24
    // the up arrow runs from its tip on row 8 to row 15, and the down arrow from its tip on row 16
    // up to row 9.
    const int cx = w - 12;
    const int half = h >> 1;
    for (int i = 0; i < 8; ++i) {
        const int row = arrowType == ARROW_UP ? (half - 3) + i - 1 : (half + 3) + 1 - i;
        g.drawLine(cx - i, row, cx + i, row);
    }
}

Size ChatLabel::preferredSize() {
    return {fm.stringWidth(text), linediff + 4};
}
