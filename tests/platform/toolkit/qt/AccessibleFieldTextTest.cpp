/*
 * Asks Qt's accessible text interfaces of a shown text field and text area the questions a screen
 * reader would. These are the text at, before and after an offset for each boundary, character
 * rectangles, the offset at a point, and edits through the editable interface. At the end of the
 * text an offset answers with the segment ending there, except for a character, and past the end
 * the answer is empty with -1, -1. Edits pass through the field's input filter, and an area's
 * lines tile its text from top to bottom.
 */
#include "QtPeerCore.h"
#include "TextArea.h"
#include "TextField.h"

#include "Font.h"
#include "Window.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Returns null when the widget has no accessible interface.
QAccessibleTextInterface* textOf(const Component& c) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(QtPeerCore::widgetOf(c));
    return a != nullptr ? a->textInterface() : nullptr;
}

struct Answer {
    std::string text;
    int start, end;
    friend bool operator==(const Answer&, const Answer&) = default;
};

// Lets gtest print an Answer when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Answer& a) {
    return out << '"' << a.text << "\" " << a.start << ".." << a.end;
}

Answer at(QAccessibleTextInterface* t, int offset, QAccessible::TextBoundaryType type) {
    // -2 marks bounds never written, which is distinct from the -1 the interface gives when there
    // is no segment.
    Answer a{{}, -2, -2};
    a.text = t->textAtOffset(offset, type, &a.start, &a.end).toStdString();
    return a;
}

// The questions a screen reader asks of a one-line field holding "abc",
// the end of the text among them: a native word finder never returned
// from the word at the end.
TEST(AccessibleFieldText, AFieldAnswersEveryTextQuestion) {
    Window window;
    TextField& field = window.add(std::make_unique<TextField>(u"abc", 10));
    window.reshape(0, 0, 200, 80);
    field.reshape(10, 30, 120, 24);
    window.show();
    // Lets the shown window settle before character rectangles are asked for.
    QApplication::processEvents();
    QAccessibleTextInterface* t = textOf(field);
    ASSERT_NE(t, nullptr);
    struct Case {
        int offset;
        QAccessible::TextBoundaryType type;
        Answer expected;
    };
    const std::vector<Case> cases = {
        {3, QAccessible::WordBoundary, {"abc", 0, 3}},
        {3, QAccessible::SentenceBoundary, {"abc", 0, 3}},
        {3, QAccessible::ParagraphBoundary, {"abc", 0, 3}},
        {3, QAccessible::LineBoundary, {"abc", 0, 3}},
        {3, QAccessible::CharBoundary, {"", -1, -1}},
        {1, QAccessible::CharBoundary, {"b", 1, 2}},
        {0, QAccessible::WordBoundary, {"abc", 0, 3}},
        {4, QAccessible::WordBoundary, {"", -1, -1}},
        {-1, QAccessible::LineBoundary, {"", -1, -1}},
        {2, QAccessible::NoBoundary, {"abc", 0, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(t, c.offset, c.type), c.expected) << c.offset << " " << c.type;
    }
    int start = 0;
    int end = 0;
    // There is no word before the word at the end, so the text is empty.
    EXPECT_EQ(t->textBeforeOffset(3, QAccessible::WordBoundary, &start, &end), QString());
    EXPECT_EQ(t->textAfterOffset(0, QAccessible::CharBoundary, &start, &end), QString("b"));
    EXPECT_EQ(t->characterCount(), 3);
    // Offset 3 is the end of "abc", where no character lies.
    EXPECT_TRUE(t->characterRect(3).isEmpty());
    const QRect b = t->characterRect(1);
    EXPECT_GT(b.width(), 0);
    EXPECT_GT(t->characterRect(2).x(), b.x());
    // The centre of character 1's rectangle maps back to offset 1.
    EXPECT_EQ(t->offsetAtPoint(b.center()), 1);
}

// A screen reader's edits go through the field's input filter, as typing.
TEST(AccessibleFieldText, EditsGoThroughTheInputFilter) {
    Window window;
    TextField& field = window.add(std::make_unique<TextField>(u"abc", 10));
    field.setInputFilter([](std::u16string_view text) {
        std::u16string kept;
        for (char16_t c : text) {
            if (c != u'x') {
                kept += c;
            }
        }
        return kept;
    });
    window.reshape(0, 0, 200, 80);
    field.reshape(10, 30, 120, 24);
    window.show();
    QApplication::processEvents();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(QtPeerCore::widgetOf(field));
    ASSERT_NE(a->editableTextInterface(), nullptr);
    // "dxe" goes in at the end; the filter drops the x, leaving "abcde".
    a->editableTextInterface()->insertText(3, QStringLiteral("dxe"));
    EXPECT_EQ(field.getText(), u"abcde");
    a->editableTextInterface()->replaceText(0, 1, QStringLiteral("z"));
    EXPECT_EQ(field.getText(), u"zbcde");
    // Deleting 1 to 3 removes "bc" from "zbcde".
    a->editableTextInterface()->deleteText(1, 3);
    EXPECT_EQ(field.getText(), u"zde");
    a->editableTextInterface()->deleteText(2, 9); // past the end: nothing
    EXPECT_EQ(field.getText(), u"zde");
}

// A wrapped text area of several paragraphs: its lines, one after another,
// tile the text and lie one below the other; nothing lies past its end.
TEST(AccessibleFieldText, AnAreaTellsItsShownLinesWhereTheyAre) {
    Window window;
    std::u16string text;
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < 12; ++i) {
            text += u"szöveg mező ";
        }
        text += u"vége.\n";
    }
    text += u"utolsó";
    TextArea& area = window.add(std::make_unique<TextArea>(text, 2, 30));
    area.setFont(Font(u"Helvetica", Font::PLAIN, 11));
    area.setEditable(false);
    // Setting as many rows as the text wraps into shows every line at once.
    area.setRows(area.wrappedRows());
    const Size pref = area.preferredSize();
    // 4 and 23 are the left and top insets, and the window adds 8 and 27, the insets' sums across
    // and down, so the area just fills it.
    area.reshape(4, 23, pref.width, pref.height);
    window.reshape(0, 0, 8 + pref.width, 27 + pref.height);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(QtPeerCore::widgetOf(window)));
    QAccessibleTextInterface* t = textOf(area);
    ASSERT_NE(t, nullptr);
    const int length = t->characterCount();
    // The count is in UTF-16 code units, like the toolkit string.
    ASSERT_EQ(length, static_cast<int>(text.size()));

    int offset = 0;
    int lines = 0;
    int lastY = -1000000;
    while (offset < length) {
        // Each line starts where the last one ended, is non-empty and ends within the text. Its
        // first character lies below the previous line's, and its last lies on the same row as its
        // first.
        const Answer line = at(t, offset, QAccessible::LineBoundary);
        ASSERT_EQ(line.start, offset);
        ASSERT_GT(line.end, line.start);
        ASSERT_LE(line.end, length);
        const QRect first = t->characterRect(line.start);
        EXPECT_GT(first.y(), lastY) << "line " << lines << ": " << line.text;
        EXPECT_EQ(t->characterRect(line.end - 1).y(), first.y()) << line.text;
        lastY = first.y();
        offset = line.end;
        // Stops a boundary that never advances from looping forever.
        ASSERT_LT(++lines, 100);
    }
    EXPECT_EQ(lines, area.wrappedRows());
    // At the end of the text the answer is the last line, "utolsó", just as a word at the end
    // gives that word.
    EXPECT_EQ(at(t, length, QAccessible::LineBoundary).text, "utolsó");
    for (int past : {length, length + 1, 1000000}) {
        EXPECT_TRUE(t->characterRect(past).isEmpty()) << past;
        // Offsets beyond the end give no line at all.
        EXPECT_EQ(at(t, past + 1, QAccessible::LineBoundary), (Answer{"", -1, -1})) << past;
        EXPECT_EQ(t->text(past, past + 5), QString());
    }
    // A character of the second paragraph lies below the first paragraph's.
    EXPECT_GT(t->characterRect(static_cast<int>(text.find(u'\n')) + 1).y(),
              t->characterRect(0).y());
    EXPECT_EQ(t->offsetAtPoint(t->characterRect(7).center()), 7);
}

} // namespace
