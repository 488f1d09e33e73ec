/*
 * Answers Qt's accessibility questions about a bridged QLineEdit or QPlainTextEdit from the widget
 * itself. Each method learns which of the two it wraps through line() and area(), qobject_casts
 * that give null for the other, and reads the whole text through all(). Boundary questions go
 * through segment(): lines come from lines(), which walks the text area's document blocks and
 * their layouts; characters, words, sentences and paragraphs come from TextSegments; no boundary
 * gives the whole text. Every boundary answer sets text and offsets together through answer(),
 * with -1, -1 and empty text when nothing is found. Edits act only on a line edit, by selecting
 * the range and then inserting or deleting.
 */
#include "AccessibleFieldText.h"

#include "NativeBridge.h"
#include "TextSegments.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace {

// Line boundaries never get here, since segment() sends them to lineSegment(). NoBoundary and any
// other value give nullopt, which segment() treats as the whole text.
std::optional<TextSegments::Kind> segmentKind(QAccessible::TextBoundaryType type) {
    switch (type) {
    case QAccessible::CharBoundary:
        return TextSegments::Kind::Character;
    case QAccessible::WordBoundary:
        return TextSegments::Kind::Word;
    case QAccessible::SentenceBoundary:
        return TextSegments::Kind::Sentence;
    case QAccessible::ParagraphBoundary:
        return TextSegments::Kind::Paragraph;
    case QAccessible::LineBoundary:
    case QAccessible::NoBoundary:
        break;
    }
    return std::nullopt;
}

// A negative start means no segment: empty text, with the offsets as given (-1, -1 from every
// caller). Start 4 and end 9 give the five characters from offset 4.
QString answer(const QString& text, int start, int end, int* startOffset, int* endOffset) {
    *startOffset = start;
    *endOffset = end;
    return start < 0 ? QString() : text.mid(start, end - start);
}

} // namespace

AccessibleFieldText::AccessibleFieldText(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::EditableText) {}

// Both must hold: the object is a bridge, and the class name Qt asks about is one of the two
// widget classes and matches the object's real type.
bool AccessibleFieldText::describes(const QString& className, QObject* object) {
    if (object == nullptr || dynamic_cast<NativeBridge*>(object) == nullptr) {
        return false;
    }
    return (className == QLatin1String("QLineEdit") && qobject_cast<QLineEdit*>(object)) ||
           (className == QLatin1String("QPlainTextEdit") && qobject_cast<QPlainTextEdit*>(object));
}

QLineEdit* AccessibleFieldText::line() const {
    return qobject_cast<QLineEdit*>(widget());
}

QPlainTextEdit* AccessibleFieldText::area() const {
    return qobject_cast<QPlainTextEdit*>(widget());
}

QString AccessibleFieldText::all() const {
    if (const QLineEdit* l = line()) {
        return l->text();
    }
    if (const QPlainTextEdit* a = area()) {
        return a->document()->toPlainText();
    }
    return {};
}

// With neither widget the text counts as read-only, so no editable interface is offered.
bool AccessibleFieldText::readOnly() const {
    if (const QLineEdit* l = line()) {
        return l->isReadOnly();
    }
    const QPlainTextEdit* a = area();
    return a == nullptr || a->isReadOnly();
}

// A line edit always counts as having selectable text; a text area only when it accepts some text
// interaction.
QAccessible::State AccessibleFieldText::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !readOnly();
    s.readOnly = readOnly();
    s.multiLine = area() != nullptr;
    s.selectableText = line() != nullptr || (area() != nullptr && area()->textInteractionFlags() !=
                                                                      Qt::NoTextInteraction);
    return s;
}

// The value read out is the whole text; every other kind comes from Qt.
QString AccessibleFieldText::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return all();
    }
    return QAccessibleWidget::text(t);
}

// Read-only is checked at each cast, so a field that becomes read-only stops offering editing at
// the next request.
void* AccessibleFieldText::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface && !readOnly()) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// Only index 0 exists. Both offsets stay -1 when nothing is selected or the index is other than 0.
void AccessibleFieldText::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = -1;
    *endOffset = -1;
    if (selectionIndex != 0) {
        return;
    }
    if (const QLineEdit* l = line(); l != nullptr && l->hasSelectedText()) {
        *startOffset = l->selectionStart();
        *endOffset = l->selectionEnd();
    } else if (const QPlainTextEdit* a = area(); a != nullptr && a->textCursor().hasSelection()) {
        *startOffset = a->textCursor().selectionStart();
        *endOffset = a->textCursor().selectionEnd();
    }
}

// Relies on selection() leaving -1 when nothing is selected.
int AccessibleFieldText::selectionCount() const {
    int start = 0;
    int end = 0;
    selection(0, &start, &end);
    return start >= 0 ? 1 : 0;
}

// There is only one selection, so adding one replaces the one there.
void AccessibleFieldText::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleFieldText::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) {
        return;
    }
    if (QLineEdit* l = line()) {
        l->deselect();
    } else if (QPlainTextEdit* a = area()) {
        QTextCursor c = a->textCursor();
        c.clearSelection();
        a->setTextCursor(c);
    }
}

// Out-of-range offsets or an index other than 0 leave the selection as it is. In a text area the
// anchor is the start and the position is the end, so a start after the end selects backwards; a
// text area without text interaction is left alone.
void AccessibleFieldText::setSelection(int selectionIndex, int startOffset, int endOffset) {
    const int length = characterCount();
    if (selectionIndex != 0 || startOffset < 0 || endOffset < 0 || startOffset > length ||
        endOffset > length) {
        return;
    }
    if (QLineEdit* l = line()) {
        l->setSelection(startOffset, endOffset - startOffset);
    } else if (QPlainTextEdit* a = area();
               a != nullptr && a->textInteractionFlags() != Qt::NoTextInteraction) {
        QTextCursor c(a->document());
        c.setPosition(startOffset);
        c.setPosition(endOffset, QTextCursor::KeepAnchor);
        a->setTextCursor(c);
    }
}

// 0 when the widget is neither kind.
int AccessibleFieldText::cursorPosition() const {
    if (const QLineEdit* l = line()) {
        return l->cursorPosition();
    }
    const QPlainTextEdit* a = area();
    return a != nullptr ? a->textCursor().position() : 0;
}

// In a text area a new cursor replaces the old one, which drops any selection there.
void AccessibleFieldText::setCursorPosition(int position) {
    if (position < 0 || position > characterCount()) {
        return;
    }
    if (QLineEdit* l = line()) {
        l->setCursorPosition(position);
    } else if (QPlainTextEdit* a = area();
               a != nullptr && a->textInteractionFlags() != Qt::NoTextInteraction) {
        QTextCursor c(a->document());
        c.setPosition(position);
        a->setTextCursor(c);
    }
}

// A negative end or one past the text means the end, and the start is clamped into 0..end. With
// "hello", text(-3, 2) gives "he".
QString AccessibleFieldText::text(int startOffset, int endOffset) const {
    const QString t = all();
    const auto length = static_cast<int>(t.size());
    if (endOffset < 0 || endOffset > length) {
        endOffset = length;
    }
    startOffset = std::clamp(startOffset, 0, endOffset);
    return t.mid(startOffset, endOffset - startOffset);
}

// The spans cover the text without gaps. A line edit is one span, or none when it is empty.
std::vector<AccessibleFieldText::Span> AccessibleFieldText::lines() const {
    std::vector<Span> out;
    const QPlainTextEdit* a = area();
    if (a == nullptr) {
        const auto length = static_cast<int>(all().size());
        if (length > 0) {
            out.emplace_back(0, length);
        }
        return out;
    }
    const QTextDocument* doc = a->document();
    // The document counts one separator after its last block, which the text does not hold.
    const int length = doc->characterCount() - 1; // without the closing separator
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const int blockStart = b.position();
        // A block's length includes its separator, so each span keeps its line break. Capping at
        // the length ends the last block at the end of the text. With "ab\ncd": the document has 6
        // characters and the length is 5, so the spans are (0,3) and (3,5).
        const int blockEnd = std::min(blockStart + b.length(), length); // with its line break
        const QTextLayout* layout = b.layout();
        const int count = layout != nullptr ? layout->lineCount() : 0;
        // A block that has not been laid out counts as one line.
        if (count == 0) {
            if (blockEnd > blockStart) {
                out.emplace_back(blockStart, blockEnd);
            }
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const int start = blockStart + layout->lineAt(i).textStart();
            // A wrapped line ends where the next one starts, and the last ends at the block's end.
            // Empty spans, such as an empty last block, are skipped.
            const int end =
                i + 1 < count ? blockStart + layout->lineAt(i + 1).textStart() : blockEnd;
            if (end > start) {
                out.emplace_back(start, end);
            }
        }
    }
    return out;
}

QString AccessibleFieldText::lineSegment(int offset, Where where, int* startOffset,
                                         int* endOffset) const {
    const QString t = all();
    const auto length = static_cast<int>(t.size());
    const std::vector<Span> shown = lines();
    if (offset < 0 || offset > length || shown.empty()) {
        return answer(t, -1, -1, startOffset, endOffset);
    }
    // The line that holds the offset; the end of the text is on the last.
    auto index = static_cast<int>(shown.size()) - 1;
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        if (offset < shown[static_cast<std::size_t>(i)].second) {
            index = i;
            break;
        }
    }
    index += where == Where::Before ? -1 : where == Where::After ? 1 : 0;
    if (index < 0 || index >= static_cast<int>(shown.size())) {
        return answer(t, -1, -1, startOffset, endOffset);
    }
    const Span s = shown[static_cast<std::size_t>(index)];
    return answer(t, s.first, s.second, startOffset, endOffset);
}

// QString and std::u16string are both UTF-16, so TextSegments' offsets are the same as Qt's. Its
// span goes through answer() as it is, so a negative start from it means nothing was found.
QString AccessibleFieldText::segment(int offset, QAccessible::TextBoundaryType type, Where where,
                                     int* startOffset, int* endOffset) const {
    const QString t = all();
    if (type == QAccessible::LineBoundary) {
        return lineSegment(offset, where, startOffset, endOffset);
    }
    const std::optional<TextSegments::Kind> kind = segmentKind(type);
    if (!kind) {
        // No boundary: the whole text, at any offset within it.
        const auto length = static_cast<int>(t.size());
        // There is only one segment, so nothing lies before or after it.
        if (where != Where::At || offset < 0 || offset > length) {
            return answer(t, -1, -1, startOffset, endOffset);
        }
        return answer(t, 0, length, startOffset, endOffset);
    }
    const std::u16string text = t.toStdU16String();
    const TextSegments::Span s = where == Where::Before  ? TextSegments::before(text, offset, *kind)
                                 : where == Where::After ? TextSegments::after(text, offset, *kind)
                                                         : TextSegments::at(text, offset, *kind);
    return answer(t, s.start, s.end, startOffset, endOffset);
}

// The three queries differ only in which segment around the offset they ask for.
QString AccessibleFieldText::textBeforeOffset(int offset, QAccessible::TextBoundaryType type,
                                              int* startOffset, int* endOffset) const {
    return segment(offset, type, Where::Before, startOffset, endOffset);
}

QString AccessibleFieldText::textAfterOffset(int offset, QAccessible::TextBoundaryType type,
                                             int* startOffset, int* endOffset) const {
    return segment(offset, type, Where::After, startOffset, endOffset);
}

QString AccessibleFieldText::textAtOffset(int offset, QAccessible::TextBoundaryType type,
                                          int* startOffset, int* endOffset) const {
    return segment(offset, type, Where::At, startOffset, endOffset);
}

// Counted in UTF-16 units, as every offset here is.
int AccessibleFieldText::characterCount() const {
    return static_cast<int>(all().size());
}

// An offset at or past the end has no rectangle.
QRect AccessibleFieldText::characterRect(int offset) const {
    if (offset < 0 || offset >= characterCount()) {
        return {};
    }
    if (const QLineEdit* l = line()) {
        // The cursor's rectangle places the text (scrolled as it is); the
        // font's advances place the character from there.
        const QRect cursor = l->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(l->font());
        const QString shown = l->displayText();
        // Uses the shown text, so a masked field is measured as drawn. For example, a cursor at
        // position 5 drawn at x 60, with advances of 14 for the first two characters and 35 for
        // the first five, places character 2 at 60 + 14 - 35 = 39.
        const int x = cursor.x() + metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(l->cursorPosition()));
        const int width = metrics.horizontalAdvance(shown.mid(offset, 1));
        return {l->mapToGlobal(QPoint(x, cursor.y())), QSize(width, cursor.height())};
    }
    const QPlainTextEdit* a = area();
    if (a == nullptr) {
        return {};
    }
    // A block or layout missing, or a block not yet laid out, gives an empty rectangle.
    const QTextBlock block = a->document()->findBlock(offset);
    const QTextLayout* layout = block.layout();
    if (!block.isValid() || layout == nullptr || layout->lineCount() == 0) {
        return {};
    }
    const int inBlock = offset - block.position();
    const QTextLine shownLine = layout->lineForTextPosition(inBlock);
    if (!shownLine.isValid()) {
        return {};
    }
    // The cursor's rectangle is the line's, where it is drawn in the
    // viewport; the character runs from there to the next position on the
    // line (a line break has no width).
    QTextCursor c(a->document());
    c.setPosition(offset);
    const QRect cursor = a->cursorRect(c);
    const int lineEnd = shownLine.textStart() + shownLine.textLength();
    // Only the width comes from the layout; the position is the cursor rectangle's, in viewport
    // coordinates and then on the screen.
    const qreal x = shownLine.cursorToX(inBlock);
    // The width is taken up to the next position. At the block's separator (inBlock equals the
    // block's text size) there is no next character, so the width is 0.
    const qreal next = inBlock + 1 <= lineEnd && block.text().size() > inBlock
                           ? shownLine.cursorToX(inBlock + 1)
                           : x;
    // Rounded and never negative.
    const int width = std::max(0, qRound(next - x));
    return {a->viewport()->mapToGlobal(QPoint(cursor.x(), cursor.y())),
            QSize(width, cursor.height())};
}

// The point is on the screen. A point outside the widget, or outside a text area's viewport, gives
// -1. A text area maps through its viewport because cursorForPosition takes viewport coordinates.
int AccessibleFieldText::offsetAtPoint(const QPoint& point) const {
    if (QLineEdit* l = line()) {
        const QPoint local = l->mapFromGlobal(point);
        return l->rect().contains(local) ? l->cursorPositionAt(local) : -1;
    }
    const QPlainTextEdit* a = area();
    if (a == nullptr) {
        return -1;
    }
    const QPoint local = a->viewport()->mapFromGlobal(point);
    return a->viewport()->rect().contains(local) ? a->cursorForPosition(local).position() : -1;
}

// The end index is not used. The start must lie within the text, its end included.
void AccessibleFieldText::scrollToSubstring(int startIndex, int) {
    // A line edit scrolls to show its cursor; a text area shows all its text.
    if (QLineEdit* l = line(); l != nullptr && startIndex >= 0 && startIndex <= characterCount()) {
        l->setCursorPosition(startIndex);
    }
}

// An offset at the end of the text is accepted; beyond it, or below 0, gives -1, -1.
QString AccessibleFieldText::attributes(int offset, int* startOffset, int* endOffset) const {
    // One run without attributes of its own.
    const int length = characterCount();
    if (offset < 0 || offset > length) {
        *startOffset = -1;
        *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = length;
    return {};
}

// Deleting and inserting are both replacing: with empty text, or over an empty range.
void AccessibleFieldText::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void AccessibleFieldText::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// Acts only on a line edit that is not read-only, with 0 <= start <= end <= length. With "hello",
// replaceText(1, 3, "EY") selects "el" and inserts over it, giving "hEYlo". Empty text over an
// empty range changes nothing.
void AccessibleFieldText::replaceText(int startOffset, int endOffset, const QString& text) {
    QLineEdit* l = line();
    const int length = characterCount();
    if (l == nullptr || l->isReadOnly() || startOffset < 0 || endOffset < startOffset ||
        endOffset > length) {
        return;
    }
    // As typing would: through the field's input filter.
    l->setSelection(startOffset, endOffset - startOffset);
    if (text.isEmpty()) {
        if (endOffset > startOffset) {
            l->del();
        }
    } else {
        l->insert(text);
    }
}
