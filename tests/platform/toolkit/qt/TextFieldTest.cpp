#include "TextField.h"
#include "QtPeerCore.h"

#include "ContextMenuPaste.h"
#include "Window.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A shown window with one text field whose filter drops "x" and turns "a"
// into "b".
struct FilteredField {
    FilteredField() : field(window.add(std::make_unique<TextField>(u"", 10))) {
        field.setInputFilter([](std::u16string_view text) {
            std::u16string kept;
            for (char16_t c : text) {
                if (c != u'x') {
                    kept += c == u'a' ? u'b' : c;
                }
            }
            return kept;
        });
        window.reshape(0, 0, 200, 80);
        field.reshape(10, 30, 120, 24);
        window.show();
        QApplication::processEvents();
        field.requestFocus();
    }
    QLineEdit& edit() const { return static_cast<QLineEdit&>(*QtPeerCore::widgetOf(field)); }

    Window window;
    TextField& field;
};

TEST(TextFieldTest, TypedAndPastedTextGoesThroughTheInputFilter) {
    FilteredField f;
    QTest::keyClicks(QtPeerCore::widgetOf(f.field), "axc");
    EXPECT_EQ(f.field.getText(), u"bc");
    // A paste in the middle: the filtered text goes in, the cursor after it.
    f.edit().setCursorPosition(1);
    pasteFromContextMenu(f.field, QStringLiteral("1x2a"));
    EXPECT_EQ(f.field.getText(), u"b12bc");
    EXPECT_EQ(f.edit().cursorPosition(), 4);
    // Nothing left of it: no edit at all; the selection it would replace stays.
    f.edit().selectAll();
    pasteFromContextMenu(f.field, QStringLiteral("xx"));
    EXPECT_EQ(f.field.getText(), u"b12bc");
    EXPECT_EQ(f.edit().selectedText(), QStringLiteral("b12bc"));
    // Deleting is not filtered, and neither is what the program sets.
    QTest::keyClick(QtPeerCore::widgetOf(f.field), Qt::Key_Backspace);
    EXPECT_EQ(f.field.getText(), u"");
    f.field.setText(u"xax");
    EXPECT_EQ(f.field.getText(), u"xax");
    QTest::keyClick(QtPeerCore::widgetOf(f.field), Qt::Key_End);
    QTest::keyClicks(QtPeerCore::widgetOf(f.field), "a");
    EXPECT_EQ(f.field.getText(), u"xaxb");
}

} // namespace
