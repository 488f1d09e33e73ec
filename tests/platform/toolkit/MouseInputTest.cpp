/*
 * Checks MouseInput::event, which builds an Event from the kind of mouse input, the buttons, a
 * point, an offset and the held keys. Presses and double clicks become MOUSE_DOWN with a click
 * count of 1 or 2, and releases become MOUSE_UP with 1. Moves become MOUSE_MOVE, or MOUSE_DRAG
 * while any button is down, with a count of 0. The modifier bits combine the held keys with a bit
 * for the right or middle button, and the position is the point plus the offset.
 */
#include "MouseInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = MouseInput::Kind;
using Buttons = MouseInput::Buttons;

// The Buttons flags are in the order left, middle, right, other.
constexpr Buttons left{true, false, false, false};
constexpr Buttons middle{false, true, false, false};
constexpr Buttons right{false, false, true, false};
constexpr Buttons other{false, false, false, true};
constexpr Buttons none{};

struct Case {
    Kind kind;
    Buttons buttons;
    HeldModifiers held;
    int id;
    int clickCount;
    int modifiers;
};

// With left, middle and right all held, the move gives M alone, not M | A: only the winning
// button's bit is added.
TEST(MouseInput, ButtonsShowAsModifiersClicksCountAndHeldButtonsDrag) {
    constexpr int S = Event::SHIFT_MASK, C = Event::CTRL_MASK, M = Event::META_MASK,
                  A = Event::ALT_MASK;
    const std::vector<Case> cases = {
        {Kind::Press, left, {}, Event::MOUSE_DOWN, 1, 0},
        {Kind::DoubleClick, left, {}, Event::MOUSE_DOWN, 2, 0},
        {Kind::Release, left, {}, Event::MOUSE_UP, 1, 0},
        // The right button is the meta bit, the middle one the alt bit.
        {Kind::Press, right, {}, Event::MOUSE_DOWN, 1, M},
        {Kind::DoubleClick, middle, {}, Event::MOUSE_DOWN, 2, A},
        {Kind::Release, right, {}, Event::MOUSE_UP, 1, M},
        {Kind::Release, other, {}, Event::MOUSE_UP, 1, 0},
        // The keys held add theirs.
        {Kind::Press, left, {true, true, false, false}, Event::MOUSE_DOWN, 1, S | C},
        {Kind::Press, middle, {true, false, false, false}, Event::MOUSE_DOWN, 1, S | A},
        // A move with any button held is a drag; the right button wins.
        {Kind::Move, none, {}, Event::MOUSE_MOVE, 0, 0},
        {Kind::Move, none, {false, false, true, false}, Event::MOUSE_MOVE, 0, A},
        {Kind::Move, left, {}, Event::MOUSE_DRAG, 0, 0},
        {Kind::Move, other, {}, Event::MOUSE_DRAG, 0, 0},
        {Kind::Move, {true, true, true, false}, {}, Event::MOUSE_DRAG, 0, M},
        {Kind::Move, {false, true, false, false}, {}, Event::MOUSE_DRAG, 0, A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(c.kind) << " buttons " << c.buttons.left
                     << c.buttons.middle << c.buttons.right << c.buttons.other);
        // Both points are zero, so only the id, click count and modifiers matter here.
        const Event e = MouseInput::event(c.kind, c.buttons, {0, 0}, {0, 0}, c.held);
        EXPECT_EQ(e.id, c.id);
        EXPECT_EQ(e.clickCount, c.clickCount);
        EXPECT_EQ(e.modifiers, c.modifiers);
    }
}

TEST(MouseInput, ThePositionIsInTheComponentsOwnCoordinates) {
    // A window's native area starts below and right of its insets.
    const Event e = MouseInput::event(Kind::Press, left, {10, 7}, {4, 23}, {});
    // The point 10,7 plus the second pair 4,23 gives 14,30.
    EXPECT_EQ(e.x, 14);
    EXPECT_EQ(e.y, 30);
    EXPECT_EQ(e.target, nullptr);
}

} // namespace
