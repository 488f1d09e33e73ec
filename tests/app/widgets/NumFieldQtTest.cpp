// The spin field's text takes a paste through the native editor's own context
// menu, which only Qt shows.
#include "NumField.h"

#include "ContextMenuPaste.h"
#include "SpinScene.h"
#include "TextField.h"
#include "ToolkitDriver.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NumField, PasteGoesThroughTheKeyFilter) {
    struct Case {
        QString clipboard;
        std::u16string after; // the field held "7", the cursor at its end
    };
    const Case cases[] = {
        {QStringLiteral("abc"), u"7"},        // nothing that typing lets in: no change
        {QStringLiteral("-12"), u"712"},      // the minus is dropped as a typed one is
        {QStringLiteral("1a- 2`"), u"712`"},  // the same as typing these keys
        {QStringLiteral("3\n4\t5"), u"7345"}, // line breaks and tabs are not typed text
        {QStringLiteral("\u0669"), u"7"},     // a non-ASCII digit is no digit here
    };
    for (const Case& c : cases) {
        SpinScene s;
        s.field->setText(u"7");
        s.field->requestFocus();
        drive().key(*s.field, Event::END);
        pasteFromContextMenu(*s.field, c.clipboard);
        EXPECT_EQ(s.text(), c.after) << c.clipboard.toStdString();
        EXPECT_EQ(s.changes(), 0U);
    }
}

} // namespace
