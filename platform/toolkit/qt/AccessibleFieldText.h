#pragma once

#include <QAccessibleWidget>

#include <utility>
#include <vector>

class QLineEdit;
class QPlainTextEdit;

// What Qt's accessibility bridge (AT-SPI) sees of a text field (a line
// edit) or a text area (a plain text edit) of ours. It answers every
// question about the text itself, so none reaches a native boundary finder
// that may never return: characters, words, sentences and paragraphs come
// from TextSegments, lines from the widget's own layout (a text area's
// wrapped lines, one by one). Character extents are where each character
// is drawn, in screen coordinates; an offset at or past the end has none
// (an empty rectangle) and no text. A read-only text offers no editing.
class AccessibleFieldText final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
public:
    // A QLineEdit or a QPlainTextEdit.
    explicit AccessibleFieldText(QWidget* widget);

    // Whether the object is a widget that this class describes.
    static bool describes(const QString& className, QObject* object);

    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    // The viewport and scroll bars inside are no part of what is read.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    using Span = std::pair<int, int>;
    enum class Where { Before, At, After };

    QLineEdit* line() const;
    QPlainTextEdit* area() const;
    QString all() const;
    bool readOnly() const;
    // The shown lines, each from its first offset to the next line's.
    std::vector<Span> lines() const;
    QString segment(int offset, QAccessible::TextBoundaryType type, Where where, int* startOffset,
                    int* endOffset) const;
    QString lineSegment(int offset, Where where, int* startOffset, int* endOffset) const;
};
