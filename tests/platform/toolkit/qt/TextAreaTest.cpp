/*
 * Checks that a TextArea given as many rows as wrappedRows reports shows a long wrapped text
 * whole: the editor's line count equals that number and the end of the text lies inside the
 * viewport.
 */
#include "TextArea.h"
#include "QtPeerCore.h"

#include "Font.h"
#include "Window.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TextAreaTest, WithItsWrappedRowsItShowsAllOfItsText) {
    Window window;
    std::u16string text;
    for (int i = 0; i < 40; ++i) {
        text += u"szöveg mező ";
    }
    text += u"\n\nvége";
    TextArea& area = window.add(std::make_unique<TextArea>(text, 2, 30));
    area.setFont(Font(u"Helvetica", Font::PLAIN, 11));
    const int rows = area.wrappedRows();
    EXPECT_GT(rows, 2);
    area.setRows(rows);
    const Size pref = area.preferredSize();
    area.reshape(4, 23, pref.width, pref.height);
    // The window is the area plus a margin: 4 pixels on each side and 23 above, 4 below, so 4 + 4
    // = 8 wider and 23 + 4 = 27 taller, and the area fits inside it.
    window.reshape(0, 0, 8 + pref.width, 27 + pref.height);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(QtPeerCore::widgetOf(window)));
    auto& edit = static_cast<QPlainTextEdit&>(*QtPeerCore::widgetOf(area));
    EXPECT_EQ(edit.document()->lineCount(), rows);
    QTextCursor end = edit.textCursor();
    end.movePosition(QTextCursor::End);
    EXPECT_LE(edit.cursorRect(end).bottom(), edit.viewport()->height());
}

} // namespace
