// What Qt's accessibility framework, and through it a screen reader, finds
// for the status line.
#include "ChatLabel.h"

#include "AccessibilityProbe.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ChatLabel, AScreenReaderReadsTheTextWithoutColourCodesAndHearsItChange) {
    RecordingWindow window;
    auto& label = window.add(std::make_unique<ChatLabel>(u"Kész."));
    EXPECT_EQ(accessible(label)->role(), QAccessible::StaticText);
    EXPECT_EQ(accessibleName(label).toStdString(), "Kész.");
    AccessibilityEvents events;
    label.setText(u"$00FFFF$Szia $FF00FF$mindenki$$!");
    EXPECT_EQ(accessibleName(label).toStdString(), "Szia mindenki$!");
    QAccessibleTextInterface* text = accessible(label)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), "Szia mindenki$!");
    // Another colour, the same words: nothing new to say.
    label.setText(u"$FF0000$Szia mindenki$$!");
    EXPECT_EQ(events.about(label, QAccessible::NameChanged).size(), 1u);
    ASSERT_EQ(events.about(label, QAccessible::TextUpdated).size(), 1u);
    EXPECT_EQ(events.about(label, QAccessible::TextUpdated)[0].text.toStdString(),
              "Szia mindenki$!");
}

} // namespace
