#include "TextArea.h"

#include "NativeBridge.h"
#include "QtColors.h"

#include <QPalette>
#include <QPlainTextEdit>

#include <algorithm>

TextArea::TextArea(const std::u16string& text, int rows, int columns)
    : Component(new BridgeWidget<QPlainTextEdit>(false)), rows_(rows), columns_(columns) {
    edit().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit().setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setText(text);
}

QPlainTextEdit& TextArea::edit() const {
    return static_cast<QPlainTextEdit&>(*widget());
}

void TextArea::setText(const std::u16string& text) {
    edit().setPlainText(QString::fromStdU16String(text));
}

std::u16string TextArea::getText() const {
    return edit().toPlainText().toStdU16String();
}

void TextArea::append(const std::u16string& text) {
    edit().moveCursor(QTextCursor::End);
    edit().insertPlainText(QString::fromStdU16String(text));
}

void TextArea::setEditable(bool editable) {
    edit().setReadOnly(!editable);
}

void TextArea::setBackground(Color c) {
    Component::setBackground(c);
    setPaletteColor(edit(), QPalette::Base, c);
}

void TextArea::setForeground(Color c) {
    Component::setForeground(c);
    setPaletteColor(edit(), QPalette::Text, c);
}

Size TextArea::preferredSize() {
    const FontMetrics fm(getFont());
    return {std::max(columns_, 1) * fm.charWidth(u'0') + 12,
            std::max(rows_, 1) * fm.getHeight() + 12};
}
