#include "NumField.h"

#include "ManualClock.h"
#include "SpinScene.h"
#include "TextField.h"
#include "ToolkitDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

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
    drive().mouseMove(s.window, {150, 80}); // off the arrow, still held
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
    TextField& f = *s.field;
    drive().type(f, u"1a- 2`");
    drive().key(f, Event::ESCAPE);
    drive().key(f, Event::UP);
    drive().key(f, Event::DOWN);
    drive().key(f, Event::HOME);
    EXPECT_EQ(s.text(), u"12`");
    drive().key(f, Event::LEFT);
    drive().key(f, Event::BACK_SPACE);
    EXPECT_EQ(s.text(), u"1`");
    EXPECT_EQ(s.changes(), 0U);
    drive().key(f, Event::ENTER);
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

TEST(NumField, WhatTheProgramSetsIsShownAsItIs) {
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
