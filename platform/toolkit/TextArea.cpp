#include "TextArea.h"

#include "NativeBridge.h"
#include "QtColors.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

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
    QPlainTextEdit& area = edit();
    area.setReadOnly(!editable_);
    applyFocusPolicy();
    if (interactive_) {
        area.setContextMenuPolicy(Qt::DefaultContextMenu);
        area.viewport()->unsetCursor();
        return;
    }
    area.setTextInteractionFlags(Qt::NoTextInteraction);
    area.setContextMenuPolicy(Qt::NoContextMenu);
    area.viewport()->setCursor(Qt::ArrowCursor);
    if (area.hasFocus()) {
        area.clearFocus();
    }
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
    // The area stacks its lines at the height that text layout gives a line,
    // which can be a pixel more than the font's rounded line height.
    QTextLayout probe(QStringLiteral("0"), getFont().toQFont());
    probe.beginLayout();
    const QTextLine line = probe.createLine();
    probe.endLayout();
    const int row = std::max(fm.getHeight(), static_cast<int>(std::ceil(line.height())));
    return {std::max(columns_, 1) * fm.charWidth(u'0') + 12, std::max(rows_, 1) * row + 12};
}

int TextArea::wrappedRows() const {
    // The text gets the columns' width: the rest of the preferred width goes
    // to the frame and the margins. The cursor's pixel comes off it, as the
    // area keeps room for the cursor at the end of a line.
    const FontMetrics fm(getFont());
    const qreal width = std::max(columns_, 1) * fm.charWidth(u'0') - 1;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int rows = 0;
    for (const QString& paragraph : edit().toPlainText().split(QChar(u'\n'))) {
        QTextLayout layout(paragraph, getFont().toQFont());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++rows;
        }
        layout.endLayout();
    }
    return rows;
}
