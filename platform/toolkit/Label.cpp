/*
 * Holds a label's text and alignment, repainting on every change and telling accessibility only
 * when the text really differs.
 */
#include "Label.h"

#include "Graphics.h"

#include <utility>

Label::Label(std::u16string text, int alignment) : text_(std::move(text)), alignment_(alignment) {}

void Label::setText(const std::u16string& text) {
    // Repaints even when the text is unchanged. The old text is kept for accessibleTextChanged.
    const std::u16string before = std::exchange(text_, text);
    repaint();
    if (text_ == before) {
        return;
    }
    accessibleNameChanged();
    accessibleTextChanged(before);
}

void Label::setAlignment(int alignment) {
    alignment_ = alignment;
    repaint();
}

Size Label::preferredSize() {
    const FontMetrics fm(getFont());
    return {fm.stringWidth(text_) + 8, fm.getHeight() + 4};
}

void Label::paint(Graphics& g) {
    const FontMetrics fm = g.getFontMetrics();
    const int textWidth = fm.stringWidth(text_);
    int x = 4;
    if (alignment_ == CENTER) {
        // Centring ignores the 4-pixel margin: width 100 and text 40 put x at 30.
        x = (width() - textWidth) >> 1;
    } else if (alignment_ == RIGHT) {
        x = width() - textWidth - 4;
    }
    // Centres the ascent-descent box: height 20, ascent 12 and descent 4 give (20 + 12 - 4) >> 1 =
    // 14.
    const int baseline = ((height() + fm.getAscent() - fm.getDescent()) >> 1);
    g.drawString(text_, x, baseline);
}
