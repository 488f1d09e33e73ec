/*
 * Puts a QPlainTextEdit behind a text-area component, with no scroll bars and lines wrapped to the
 * widget's width. Besides text access, it measures one row and counts wrapped rows with separate
 * QTextLayouts, apart from the editor's own layout.
 */
#include "QtTextAreaPeer.h"

#include "NativeBridge.h"
#include "QtColors.h"
#include "QtFonts.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

QtTextAreaPeer::QtTextAreaPeer(Component& owner)
    : ForwardingPeer(owner, new BridgeWidget<QPlainTextEdit>(false)) {
    edit().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit().setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QPlainTextEdit& QtTextAreaPeer::edit() const {
    // The widget is always the QPlainTextEdit made in the constructor, so the cast holds.
    return static_cast<QPlainTextEdit&>(*widget());
}

void QtTextAreaPeer::setText(const std::u16string& text) {
    edit().setPlainText(QString::fromStdU16String(text));
}

std::u16string QtTextAreaPeer::text() const {
    return edit().toPlainText().toStdU16String();
}

void QtTextAreaPeer::append(const std::u16string& text) {
    // Moving the cursor to the end first makes the insertion append, wherever the user's cursor
    // was.
    edit().moveCursor(QTextCursor::End);
    edit().insertPlainText(QString::fromStdU16String(text));
}

void QtTextAreaPeer::setInteraction(bool editable, bool interactive) {
    QPlainTextEdit& area = edit();
    area.setReadOnly(!editable);
    if (interactive) {
        area.setContextMenuPolicy(Qt::DefaultContextMenu);
        area.viewport()->unsetCursor();
        return;
    }
    // A non-interactive area takes no selection, no context menu and no I-beam cursor, and gives
    // up focus if it had it.
    area.setTextInteractionFlags(Qt::NoTextInteraction);
    area.setContextMenuPolicy(Qt::NoContextMenu);
    area.viewport()->setCursor(Qt::ArrowCursor);
    if (area.hasFocus()) {
        area.clearFocus();
    }
}

void QtTextAreaPeer::setBaseColor(Color c) {
    setPaletteColor(edit(), QPalette::Base, c);
}

void QtTextAreaPeer::setTextColor(Color c) {
    setPaletteColor(edit(), QPalette::Text, c);
}

int QtTextAreaPeer::rowHeight(const Font& font) const {
    QTextLayout probe(QStringLiteral("0"), toQFont(font));
    probe.beginLayout();
    const QTextLine line = probe.createLine();
    probe.endLayout();
    return static_cast<int>(std::ceil(line.height()));
}

int QtTextAreaPeer::wrappedRows(const Font& font, int width) const {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int rows = 0;
    // Rows are counted paragraph by paragraph, each wrapped to width at word boundaries or,
    // failing that, anywhere.
    for (const QString& paragraph : edit().toPlainText().split(QChar(u'\n'))) {
        QTextLayout layout(paragraph, toQFont(font));
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Setting the width ends the line; the next createLine continues with the rest of the
            // paragraph.
            line.setLineWidth(width);
            ++rows;
        }
        layout.endLayout();
    }
    return rows;
}
