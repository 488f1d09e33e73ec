/*
 * Drives a shown window through the ToolkitDriver and checks how mouse and key events are routed
 * among its components. MouseLog canvases record each mouse event they get, with its target and
 * local coordinates. LogWindow records every event that reaches its handleEvent and can consume
 * one key. NoX consumes 'x' in the field. Each test compares these logs, and the field's text,
 * with the expected routing.
 */
#include "Canvas.h"
#include "TextField.h"
#include "ToolkitDriver.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Seen {
    const Component* target;
    int id;
    int x;
    int y;
    // contains relies on this field-by-field equality.
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Consumes every mouse event and notes it.
class MouseLog final : public Canvas {
public:
    bool mouseDown(Event& e, int x, int y) override { return note(e, x, y); }
    bool mouseUp(Event& e, int x, int y) override { return note(e, x, y); }
    bool mouseDrag(Event& e, int x, int y) override { return note(e, x, y); }
    bool mouseEnter(Event& e, int x, int y) override { return note(e, x, y); }
    bool mouseExit(Event& e, int x, int y) override { return note(e, x, y); }

    std::vector<Seen> seen;

private:
    // Returning true consumes the event at the canvas.
    bool note(const Event& e, int x, int y) {
        seen.push_back({e.target, e.id, x, y});
        return true;
    }
};

// Notes every event that reaches it; consumes key presses of `swallow`.
class LogWindow final : public Window {
public:
    // Every event is logged first, even one about to be swallowed. A swallowed key press returns
    // before Window::handleEvent sees it.
    bool handleEvent(Event& e) override {
        events.push_back(e);
        if (e.id == Event::KEY_PRESS && e.key == swallow) {
            return true;
        }
        return Window::handleEvent(e);
    }

    std::vector<Event> events;
    // With -1 no key matches, so nothing is swallowed unless a test sets a key.
    int swallow = -1;

    bool saw(int id, int key) const {
        for (const auto& e : events) {
            if (e.id == id && e.key == key) {
                return true;
            }
        }
        return false;
    }
};

// A text field that consumes the key 'x' itself.
class NoX final : public TextField {
public:
    NoX() : TextField(20) {}
    bool keyDown(Event&, int key) override { return key == 'x'; }
};

bool contains(const std::vector<Seen>& seen, const Seen& s) {
    for (const auto& each : seen) {
        if (each == s) {
            return true;
        }
    }
    return false;
}

TEST(EventRoutingTest, MouseEventsUseLocalCoordinatesAndADragStaysWithThePressTarget) {
    Window window;
    window.reshape(0, 0, 208, 127);
    auto& a = window.add(std::make_unique<MouseLog>());
    // Window (24, 43) is a's (10, 10). Window (124, 43) is a's (110, 10) and b's (10, 10). Window
    // (64, 83) is b's (-50, 50).
    a.reshape(14, 33, 50, 40);
    auto& b = window.add(std::make_unique<MouseLog>());
    b.reshape(114, 33, 50, 40);
    window.show();

    // Window (24, 43) is a's (10, 10); b's (10, 10) is window (124, 43).
    drive().mouseMove(window, {24, 43});
    drive().mousePress(window, {24, 43});
    drive().mouseMove(window, {124, 43});
    drive().mouseRelease(window, {124, 43});
    // The drag and release over b still go to a, the press target, in a's coordinates. b sees only
    // entering and leaving.
    drive().mouseMove(window, {64, 83}); // over the window only

    EXPECT_TRUE(contains(a.seen, {&a, Event::MOUSE_ENTER, 10, 10}));
    EXPECT_TRUE(contains(a.seen, {&a, Event::MOUSE_DOWN, 10, 10}));
    EXPECT_TRUE(contains(a.seen, {&a, Event::MOUSE_EXIT, 110, 10}));
    EXPECT_TRUE(contains(a.seen, {&a, Event::MOUSE_DRAG, 110, 10}));
    EXPECT_TRUE(contains(a.seen, {&a, Event::MOUSE_UP, 110, 10}));
    EXPECT_TRUE(contains(b.seen, {&b, Event::MOUSE_ENTER, 10, 10}));
    EXPECT_TRUE(contains(b.seen, {&b, Event::MOUSE_EXIT, -50, 50}));
    for (const auto& s : b.seen) {
        EXPECT_TRUE(s.id == Event::MOUSE_ENTER || s.id == Event::MOUSE_EXIT) << s.id;
    }
    // Leaving a before the drag event, entering b between them.
    ASSERT_GE(a.seen.size(), 4U);
    EXPECT_EQ(a.seen[0].id, Event::MOUSE_ENTER);
    EXPECT_EQ(a.seen[1].id, Event::MOUSE_DOWN);
    EXPECT_EQ(a.seen[2].id, Event::MOUSE_EXIT);
    EXPECT_EQ(a.seen[3].id, Event::MOUSE_DRAG);
}

// 'b' reaches the window and is swallowed there, so the field never inserts it. 'x' is consumed by
// NoX, so the window never sees it. All logged events name the field as target, and the field's
// text ends up "ac".
TEST(EventRoutingTest, UnconsumedKeysGoToTheContainerAndConsumedKeysNeverReachTheField) {
    LogWindow window;
    window.swallow = 'b';
    window.reshape(0, 0, 208, 127);
    auto& field = window.add(std::make_unique<NoX>());
    field.reshape(14, 33, 150, 24);
    window.show();

    drive().key(field, 'a');
    drive().key(field, 'b');
    drive().key(field, 'x');
    drive().key(field, 'c');
    drive().key(field, Event::UP);

    EXPECT_EQ(field.getText(), u"ac");
    EXPECT_TRUE(window.saw(Event::KEY_PRESS, 'a'));
    EXPECT_TRUE(window.saw(Event::KEY_PRESS, 'b'));
    EXPECT_FALSE(window.saw(Event::KEY_PRESS, 'x'));
    EXPECT_TRUE(window.saw(Event::KEY_ACTION, Event::UP));
    for (const auto& e : window.events) {
        EXPECT_EQ(e.target, &field);
    }
}

TEST(EventRoutingTest, EnterInATextFieldMakesAnActionEventWithTheText) {
    LogWindow window;
    window.reshape(0, 0, 208, 127);
    auto& field = window.add(std::make_unique<TextField>(u"hello", 20));
    field.reshape(14, 33, 150, 24);
    window.show();

    drive().key(field, Event::ENTER);

    // The key press first, then the action, then the key release.
    ASSERT_EQ(window.events.size(), 3U);
    EXPECT_EQ(window.events[0].id, Event::KEY_PRESS);
    EXPECT_EQ(window.events[0].key, Event::ENTER);
    const Event& act = window.events[1];
    EXPECT_EQ(act.id, Event::ACTION_EVENT);
    EXPECT_EQ(act.target, &field);
    // The action event carries the field's text as its argument.
    EXPECT_EQ(act.arg, u"hello");
}

// Swallowing ENTER at the window keeps the field from turning it into an action.
TEST(EventRoutingTest, AConsumedEnterMakesNoActionEvent) {
    LogWindow window;
    window.swallow = Event::ENTER;
    window.reshape(0, 0, 208, 127);
    auto& field = window.add(std::make_unique<TextField>(u"hello", 20));
    field.reshape(14, 33, 150, 24);
    window.show();

    drive().key(field, Event::ENTER);

    EXPECT_FALSE(window.saw(Event::ACTION_EVENT, 0));
}

// The close box only reports WINDOW_DESTROY to the handler. The window stays shown.
TEST(EventRoutingTest, TheCloseBoxReportsWindowDestroyAndKeepsTheWindow) {
    LogWindow window;
    window.reshape(0, 0, 100, 100);
    window.show();

    drive().closeBox(window);

    EXPECT_TRUE(window.saw(Event::WINDOW_DESTROY, 0));
    EXPECT_TRUE(drive().isShown(window));
}

} // namespace
