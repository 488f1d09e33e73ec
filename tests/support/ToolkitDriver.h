#pragma once

#include "Component.h"
#include "ComponentPeer.h"
#include "Container.h"
#include "Geometry.h"
#include "Snapshot.h"

#include <memory>
#include <string>

class Picture;
class Window;

// Drives components as a user does, through the backend's own native input,
// and reads back what the native side shows, so that a widget or dialog test
// names no native type and one table of cases can run against any backend.
// The test's main installs the driver of the backend it runs on.
class ToolkitDriver {
public:
    enum class Button { Left, Middle, Right };

    ToolkitDriver() = default;
    ToolkitDriver(const ToolkitDriver&) = delete;
    ToolkitDriver& operator=(const ToolkitDriver&) = delete;
    virtual ~ToolkitDriver() = default;

    static ToolkitDriver& current() { return *slot(); }
    static void install(ToolkitDriver* driver) { slot() = driver; }

    // A key pressed and released at `target`: a character, or one of
    // Event's key codes (Event::ENTER, Event::TAB, Event::F1, Event::UP...),
    // with Event's modifier masks. Shift with Tab goes backwards.
    virtual void key(Component& target, int key, int modifiers = 0) = 0;
    // The text typed at `target`, a key per character.
    virtual void type(Component& target, const std::u16string& text) = 0;
    // The key at whatever has the keyboard focus in the window (the window
    // when nothing in it has).
    virtual void keyAtFocus(Window& window, int key, int modifiers = 0) = 0;

    // The pointer, at window coordinates (its insets included).
    virtual void mouseMove(Window& window, Point at) = 0;
    virtual void mousePress(Window& window, Point at, Button button = Button::Left,
                            int modifiers = 0) = 0;
    virtual void mouseRelease(Window& window, Point at, Button button = Button::Left,
                              int modifiers = 0) = 0;
    virtual void click(Window& window, Point at, Button button = Button::Left) = 0;
    virtual void doubleClick(Window& window, Point at) = 0;

    // The window's close box, as the user presses it.
    virtual void closeBox(Window& window) = 0;
    // Waits until the window is on the screen, or active; false when it does
    // not happen within a few seconds.
    virtual bool waitShown(Window& window) = 0;
    virtual bool waitActive(Window& window) = 0;
    virtual void activate(Window& window) = 0;
    // Whether the native side shows the component now.
    virtual bool isShown(const Component& c) = 0;

    // Handles the events that wait; `wait` goes on handling them for a time.
    virtual void settle() = 0;
    virtual void wait(int millis) = 0;

    // The component as it paints now; the window as it was last painted on
    // the screen (its client area).
    virtual Snapshot grab(const Component& c) = 0;
    virtual Snapshot onScreen(const Window& window) = 0;

    // The component that has the keyboard focus in the window (the one that
    // keys reach while the window is active), or null.
    virtual Component* focused(const Window& window) = 0;
    // Where the native side placed the component in its container's native
    // area (a window: its client area's size at (0, 0)).
    virtual Rect nativeBounds(const Component& c) = 0;
    virtual FocusKind focusKind(const Component& c) = 0;

    // What a native text (a text field or area) shows selected.
    virtual std::u16string selectedText(const Component& c) = 0;
    // Whether a native text area shows its whole text: nothing scrolled away
    // above its first line, the end of its last line inside the area.
    virtual bool showsWholeText(const Component& c) = 0;

    // The native paints of a component and of everything inside it when
    // countPaints() is called, counted from then on while the count lives.
    class PaintCount {
    public:
        PaintCount() = default;
        PaintCount(const PaintCount&) = delete;
        PaintCount& operator=(const PaintCount&) = delete;
        virtual ~PaintCount() = default;

        // The paints of `c` alone (not of what it holds).
        virtual int of(const Component& c) const = 0;
        // All paints, and the most that any one native area had.
        virtual int total() const = 0;
        virtual int most() const = 0;
    };
    virtual std::unique_ptr<PaintCount> countPaints(const Component& top) = 0;

    // A picture with the given pixels, as the backend holds an image's
    // pixels; an empty snapshot gives a picture without pixels.
    virtual std::unique_ptr<Picture> picture(const Snapshot& pixels) = 0;

    // The window position of `at` in `c`'s own coordinates.
    static Point inWindow(const Component& c, Point at) {
        for (const Component* up = &c; up->getParent() != nullptr; up = up->getParent()) {
            at.x += up->location().x;
            at.y += up->location().y;
        }
        return at;
    }
    // The window position of the centre of `c`.
    static Point centreOf(const Component& c) {
        return inWindow(c, {c.width() / 2, c.height() / 2});
    }

private:
    static ToolkitDriver*& slot() {
        static ToolkitDriver* driver = nullptr;
        return driver;
    }
};

// The driver of the backend the tests run on.
inline ToolkitDriver& drive() {
    return ToolkitDriver::current();
}
