#include "TextArea.h"

#include "TextAreaPeer.h"
#include "ToolkitBackend.h"

#include <algorithm>
#include <utility>

TextArea::TextArea(const std::u16string& text, int rows, int columns)
    : TextArea(ToolkitBackend::current().createTextAreaPeer(*this), rows, columns) {
    setText(text);
}

TextArea::TextArea(std::unique_ptr<TextAreaPeer> peer, int rows, int columns)
    : Component(std::move(peer)), edit_(static_cast<TextAreaPeer*>(&this->peer())), rows_(rows),
      columns_(columns) {}

void TextArea::setText(const std::u16string& text) {
    edit().setText(text);
}

std::u16string TextArea::getText() const {
    return edit().text();
}

void TextArea::append(const std::u16string& text) {
    edit().append(text);
}

void TextArea::setEditable(bool editable) {
    editable_ = editable;
    applyInteraction();
}

void TextArea::setInteractive(bool interactive) {
    interactive_ = interactive;
    applyInteraction();
}

bool TextArea::isFocusTraversable() const {
    return editable_ && interactive_;
}

void TextArea::applyInteraction() {
    edit().setInteraction(editable_, interactive_);
    applyFocusPolicy();
}

void TextArea::setBackground(Color c) {
    Component::setBackground(c);
    edit().setBaseColor(c);
}

void TextArea::setForeground(Color c) {
    Component::setForeground(c);
    edit().setTextColor(c);
}

Size TextArea::preferredSize() {
    const FontMetrics fm(getFont());
    // The area stacks its lines at the height that its text layout gives a
    // line, which can be a pixel more than the font's rounded line height.
    const int row = std::max(fm.getHeight(), edit().rowHeight(getFont()));
    return {std::max(columns_, 1) * fm.charWidth(u'0') + 12, std::max(rows_, 1) * row + 12};
}

int TextArea::wrappedRows() const {
    // The text gets the columns' width: the rest of the preferred width goes
    // to the frame and the margins. The cursor's pixel comes off it, as the
    // area keeps room for the cursor at the end of a line.
    const FontMetrics fm(getFont());
    return edit().wrappedRows(getFont(), std::max(columns_, 1) * fm.charWidth(u'0') - 1);
}
