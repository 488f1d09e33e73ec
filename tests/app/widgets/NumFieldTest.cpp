#include "NumField.h"
#include "QtPeerCore.h"

#include "DialogTestSupport.h"
#include "Image.h"
#include "ManualClock.h"
#include "RvButton.h"
#include "TextField.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A spin field at window (14, 33), 72 x 24, driven with real mouse and keys
// and a clock that moves only when told.
struct SpinScene {
    SpinScene() : spin(window.add(std::make_unique<NumField>(nullptr, nullptr))) {
        Clock::install(&clock);
        window.reshape(0, 0, 200, 100);
        spin.reshape(14, 33, 72, 24);
        window.show();
        native = QtPeerCore::widgetOf(window)->windowHandle();
        field = &childOf<TextField>(spin);
    }
    ~SpinScene() { Clock::install(nullptr); }

    // Up arrow: window (14 + 55 + 8, 33 + 6); down arrow 12 lower.
    QPoint arrow(bool up) const { return client(14 + 63, 33 + (up ? 6 : 18)); }
    void press(bool up) {
        QTest::mouseMove(native, arrow(up));
        QTest::mousePress(native, Qt::LeftButton, {}, arrow(up));
    }
    void release(bool up) { QTest::mouseRelease(native, Qt::LeftButton, {}, arrow(up)); }
    void click(bool up) {
        press(up);
        release(up);
    }
    std::size_t changes() const { return window.only({NumField::VALUE_CHANGED}).size(); }
    std::u16string text() const { return field->getText(); }

    ManualClock clock;
    RecordingWindow window;
    NumField& spin;
    TextField* field = nullptr;
    QWindow* native = nullptr;
};

TEST(NumField, AShortClickStepsOnceAfter200Milliseconds) {
    SpinScene s;
    s.spin.setValue(250);
    s.click(true);
    s.clock.advance(199);
    EXPECT_EQ(s.text(), u"250");
    EXPECT_EQ(s.changes(), 0U);
    s.clock.advance(1);
    EXPECT_EQ(s.text(), u"255");
    EXPECT_EQ(s.changes(), 1U);
    s.clock.advance(1000);
    EXPECT_EQ(s.changes(), 1U);
    // At the limit the value stays, and the change is still told.
    s.click(true);
    s.clock.advance(200);
    EXPECT_EQ(s.text(), u"255");
    EXPECT_EQ(s.changes(), 2U);

    s.spin.setValue(3);
    s.click(false);
    s.clock.advance(200);
    EXPECT_EQ(s.text(), u"0");
}

TEST(NumField, HoldingRepeatsEvery70MillisecondsPlusThePendingStep) {
    SpinScene s;
    s.press(true);
    s.clock.advance(200);
    EXPECT_EQ(s.text(), u"5");
    s.clock.advance(70 * 50);
    EXPECT_EQ(s.text(), u"255"); // 51 steps
    s.clock.advance(70 * 4);
    EXPECT_EQ(s.text(), u"255");
    EXPECT_EQ(s.changes(), 55U);
    s.clock.advance(30);
    s.release(true); // the step whose wait is running still comes
    s.clock.advance(1000);
    EXPECT_EQ(s.changes(), 56U);
}

TEST(NumField, LeavingThePressedArrowStopsTheRepeat) {
    SpinScene s;
    s.press(false);
    s.spin.setValue(100);
    s.clock.advance(200);
    EXPECT_EQ(s.text(), u"95");
    QTest::mouseMove(s.native, client(150, 80)); // off the arrow, still held
    s.clock.advance(1000);
    EXPECT_EQ(s.text(), u"90"); // the pending step only
    EXPECT_TRUE(s.clock.idle());
}

TEST(NumField, ValueReadingNormalisesTheText) {
    SpinScene s;
    struct Case {
        std::u16string text;
        std::int32_t value;
        std::u16string after;
    };
    const Case cases[] = {
        {u"007", 7, u"007"}, {u"999", 255, u"255"}, {u"-4", 0, u"0"},
        {u"", 0, u"0"},      {u"1 2", 0, u"0"},     {u"99999999999", 0, u"0"},
    };
    for (const Case& c : cases) {
        s.field->setText(c.text);
        EXPECT_EQ(s.spin.getValue(), c.value);
        EXPECT_EQ(s.text(), c.after);
    }
    s.spin.setValue(300);
    EXPECT_EQ(s.text(), u"300");
    EXPECT_EQ(s.spin.getValue(), 255);
    // An emptied field steps up from 0.
    s.field->setText(u"");
    s.click(true);
    s.clock.advance(200);
    EXPECT_EQ(s.text(), u"5");
}

TEST(NumField, KeyFilterLetsOnlyDigitsAndEditingKeysThrough) {
    SpinScene s;
    s.field->setText(u"");
    QWidget* w = QtPeerCore::widgetOf(*s.field);
    QTest::keyClicks(w, "1a- 2`");
    QTest::keyClick(w, Qt::Key_Escape);
    QTest::keyClick(w, Qt::Key_Up);
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w, Qt::Key_Home);
    EXPECT_EQ(s.text(), u"12`");
    QTest::keyClick(w, Qt::Key_Left);
    QTest::keyClick(w, Qt::Key_Backspace);
    EXPECT_EQ(s.text(), u"1`");
    EXPECT_EQ(s.changes(), 0U);
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(s.changes(), 1U);
    EXPECT_TRUE(s.window.only({Event::ACTION_EVENT}).empty());
    // Consumed keys never reach the container either.
    for (const auto& e : s.window.only({Event::KEY_PRESS, Event::KEY_ACTION})) {
        for (int consumed : {int('a'), int('-'), int(' '), Event::ESCAPE, Event::UP, Event::DOWN,
                             Event::HOME, Event::ENTER}) {
            EXPECT_NE(e.key, consumed);
        }
    }
}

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
        QtPeerCore::widgetOf(*s.field)->setFocus();
        QTest::keyClick(QtPeerCore::widgetOf(*s.field), Qt::Key_End);
        pasteFromContextMenu(*s.field, c.clipboard);
        EXPECT_EQ(s.text(), c.after) << c.clipboard.toStdString();
        EXPECT_EQ(s.changes(), 0U);
    }
    // What the program sets is shown as it is.
    SpinScene s;
    s.spin.setValue(-5);
    EXPECT_EQ(s.text(), u"-5");
}

TEST(NumField, ChildrenSitAtTheirFixedPlaces) {
    SpinScene s;
    std::vector<Rect> bounds;
    for (const auto& child : s.spin.getComponents()) {
        bounds.push_back(child->bounds());
    }
    // Added in the order down arrow, up arrow, text field.
    const std::vector<Rect> expected = {{55, 12, 17, 12}, {55, 0, 17, 12}, {0, 0, 55, 24}};
    EXPECT_EQ(bounds, expected);
}

TEST(NumField, DestroyedWhileRepeatingIsSafe) {
    ManualClock clock;
    Clock::install(&clock);
    {
        SpinScene s;
        s.press(true);
    }
    clock.advance(1000); // the waiting step finds the field gone
    Clock::install(nullptr);
    SUCCEED();
}

} // namespace
