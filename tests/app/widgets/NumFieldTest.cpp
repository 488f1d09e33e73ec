/*
 * Tests the spin field, which pairs a text field with two arrow buttons that step a value by 5 (by
 * 1 with Shift) within 0 to 255. A press on an arrow steps 200 ms later and then every 70 ms while
 * held. SpinScene installs a clock that moves only on advance(), so each step lands at an exact
 * moment. VALUE_CHANGED events counted at the window show what the field told its container. Other
 * tests cover the key filter, Enter and Escape, focus, layout, screen-reader values and
 * destruction during a repeat.
 */
#include "NumField.h"

#include "ManualClock.h"
#include "RvButton.h"
#include "SpinScene.h"
#include "TextField.h"
#include "ToolkitDriver.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

// Starting at 250, the step due at 200 ms takes the value to 255. The release came before that
// step, so nothing more happens in the next 1000 ms.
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

    // 3 - 5 would be -2, but the step stops at the lower limit and shows 0.
    s.spin.setValue(3);
    s.click(false);
    s.clock.advance(200);
    EXPECT_EQ(s.text(), u"0");
}

// The first step at 200 ms gives 5. Fifty more at 70 ms each give 5 + 50 × 5 = 255. Four further
// steps at the limit leave 255 but are still told, so there are 1 + 50 + 4 = 55 changes.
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
    // The release comes 30 ms into the next 70 ms wait. That step still lands, making 56, and
    // nothing follows it.
    s.clock.advance(30);
    s.release(true); // the step whose wait is running still comes
    s.clock.advance(1000);
    EXPECT_EQ(s.changes(), 56U);
}

TEST(NumField, LeavingThePressedArrowStopsTheRepeat) {
    SpinScene s;
    s.press(false);
    // The value is set after the press but before the first step, so the step starts from 100.
    s.spin.setValue(100);
    s.clock.advance(200);
    EXPECT_EQ(s.text(), u"95");
    // Moving off the arrow ends the repeat. The step already waiting still runs once, 95 to 90,
    // and afterwards no timer is left.
    drive().mouseMove(s.window, {150, 80}); // off the arrow, still held
    s.clock.advance(1000);
    EXPECT_EQ(s.text(), u"90"); // the pending step only
    EXPECT_TRUE(s.clock.idle());
}

// Reading the value parses the text and clamps it. Text that is not an in-range number is
// rewritten, while an in-range "007" keeps its leading zeros.
TEST(NumField, ValueReadingNormalisesTheText) {
    SpinScene s;
    struct Case {
        std::u16string text;
        std::int32_t value;
        std::u16string after;
    };
    // An overflowing number reads as 0, not 255, as do a minus sign, an empty field and an inner
    // space.
    const Case cases[] = {
        {u"007", 7, u"007"}, {u"999", 255, u"255"}, {u"-4", 0, u"0"},
        {u"", 0, u"0"},      {u"1 2", 0, u"0"},     {u"99999999999", 0, u"0"},
    };
    for (const Case& c : cases) {
        s.field->setText(c.text);
        EXPECT_EQ(s.spin.getValue(), c.value);
        EXPECT_EQ(s.text(), c.after);
    }
    // setValue shows 300 as given, yet reading the value clamps it to 255.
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
    // Of "1a- 2`" only 1, 2 and the backtick get in. Home and PgUp are consumed before the field
    // moves its cursor, so Left steps back over the backtick and Backspace removes the 2, leaving
    // "1`".
    drive().type(f, u"1a- 2`");
    drive().key(f, Event::ESCAPE);
    drive().key(f, Event::HOME);
    drive().key(f, Event::PGUP);
    EXPECT_EQ(s.text(), u"12`");
    drive().key(f, Event::LEFT);
    drive().key(f, Event::BACK_SPACE);
    EXPECT_EQ(s.text(), u"1`");
    // Edits alone tell the container nothing; only Enter does.
    EXPECT_EQ(s.changes(), 0U);
    drive().key(f, Event::ENTER);
    EXPECT_EQ(s.text(), u"1`");
    EXPECT_EQ(s.changes(), 1U);
    EXPECT_TRUE(s.window.only({Event::ACTION_EVENT}).empty());
    // Consumed keys never reach the container either.
    for (const auto& e : s.window.only({Event::KEY_PRESS, Event::KEY_ACTION})) {
        for (int consumed : {int('a'), int('-'), int(' '), Event::HOME, Event::PGUP}) {
            EXPECT_NE(e.key, consumed);
        }
    }
}

// Only Enter is preceded by VALUE_CHANGED, and either key is passed on as a KEY_PRESS. The text
// "42" stays as typed.
TEST(NumField, EnterAndEscapeGoOnToTheContainerEnterAfterTellingTheValue) {
    // The container's own Enter and Escape (a dialog's OK and cancel) work
    // from the field; Enter first tells the container the typed number.
    for (int key : {Event::ENTER, Event::ESCAPE}) {
        SpinScene s;
        s.field->setText(u"42");
        drive().key(*s.field, key);
        EXPECT_EQ(s.text(), u"42");
        std::vector<int> ids;
        for (const auto& e : s.window.only({NumField::VALUE_CHANGED, Event::KEY_PRESS})) {
            ids.push_back(e.id == Event::KEY_PRESS ? e.key : e.id);
        }
        if (key == Event::ENTER) {
            EXPECT_EQ(ids, (std::vector<int>{NumField::VALUE_CHANGED, Event::ENTER}));
        } else {
            EXPECT_EQ(ids, (std::vector<int>{Event::ESCAPE}));
        }
        // The field's own action on Enter stays inside the spin field.
        EXPECT_TRUE(s.window.only({Event::ACTION_EVENT}).empty());
    }
}

// Each key press makes one immediate step and one change without starting the repeat: 5 plain, 1
// with Shift, none with Ctrl. "999" is first read as 255, so Down gives 250.
TEST(NumField, UpAndDownKeysStepTheValueAsTheArrowsDo) {
    struct Case {
        std::u16string text;
        int key;
        int modifiers;
        std::u16string after;
        std::size_t changes;
    };
    const Case cases[] = {
        {u"100", Event::UP, 0, u"105", 1},
        {u"100", Event::DOWN, 0, u"95", 1},
        {u"100", Event::UP, Event::SHIFT_MASK, u"101", 1},
        {u"100", Event::DOWN, Event::SHIFT_MASK, u"99", 1},
        {u"253", Event::UP, 0, u"255", 1}, // within 0 to 255
        {u"255", Event::UP, 0, u"255", 1}, // at the limit, still told
        {u"3", Event::DOWN, 0, u"0", 1},
        {u"", Event::UP, 0, u"5", 1}, // an empty field reads as 0
        {u"999", Event::DOWN, 0, u"250", 1},
        {u"100", Event::UP, Event::CTRL_MASK, u"100", 0}, // no step with Ctrl
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << "+" << c.modifiers);
        SpinScene s;
        s.field->setText(c.text);
        drive().key(*s.field, c.key, c.modifiers);
        EXPECT_EQ(s.text(), c.after);
        EXPECT_EQ(s.changes(), c.changes);
        // The keys stop at the spin field.
        EXPECT_TRUE(s.window.only({Event::KEY_ACTION}).empty());
        EXPECT_TRUE(s.clock.idle()) << "no repeat";
    }
}

// Neither arrow takes the focus. The field is the only focus stop in this window, so Tab and
// Shift+Tab both come back to it.
TEST(NumField, TheArrowsAreForTheMouseOnlyNoTabStops) {
    SpinScene s;
    const std::vector<RvButton*> arrows = childrenOf<RvButton>(s.spin);
    ASSERT_EQ(arrows.size(), 2u);
    for (RvButton* arrow : arrows) {
        EXPECT_FALSE(arrow->isFocusTraversable());
        EXPECT_EQ(drive().focusKind(*arrow), FocusKind::None);
    }
    EXPECT_NE(drive().focusKind(*s.field), FocusKind::None);
    // Tab goes from the field out of the spin field (here round to itself).
    ASSERT_TRUE(drive().waitActive(s.window));
    s.field->requestFocus();
    drive().keyAtFocus(s.window, Event::TAB);
    EXPECT_EQ(drive().focused(s.window), s.field);
    drive().keyAtFocus(s.window, Event::TAB, Event::SHIFT_MASK);
    EXPECT_EQ(drive().focused(s.window), s.field);
    // A click still steps.
    s.field->setText(u"10");
    s.click(true);
    s.clock.advance(200);
    EXPECT_EQ(s.text(), u"15");
}

// Extreme ints clamp to the nearer limit. Every set counts as one change, even 0, which leaves the
// shown text at 0.
TEST(NumField, AnyValueAScreenReaderSetsIsKeptWithin0To255) {
    struct Case {
        int value;
        std::u16string text;
    };
    const Case cases[] = {
        {2147483647, u"255"}, {256, u"255"},          {255, u"255"}, {17, u"17"}, {0, u"0"},
        {-1, u"0"},           {-2147483647 - 1, u"0"}};
    for (const Case& c : cases) {
        SpinScene s;
        s.spin.setAccessibleValue(c.value);
        EXPECT_EQ(s.text(), c.text) << c.value;
        EXPECT_EQ(s.changes(), 1u) << c.value;
    }
}

// Unlike a screen reader's value, a value set by the program is shown without clamping.
TEST(NumField, WhatTheProgramSetsIsShownAsItIs) {
    SpinScene s;
    s.spin.setValue(-5);
    EXPECT_EQ(s.text(), u"-5");
}

// The arrows stack in the right 17 pixels, each 12 high, and the field fills the left 55. Together
// they cover the 72 x 24 spin field.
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

// The test passes when advancing the clock after the scene has ended completes without a crash;
// SUCCEED only records the pass.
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
