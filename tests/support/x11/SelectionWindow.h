#pragma once

// What the tests' small X clients share: a connection with a 1x1 window of
// their own, atoms by name, the server's time, and asking the CLIPBOARD
// owner for a target and reading the answer.
#include <X11/Xlib.h>

#include <string>
#include <vector>

class SelectionWindow final {
public:
    // Opens the display of DISPLAY; ok() tells whether it could.
    SelectionWindow();
    ~SelectionWindow();
    SelectionWindow(const SelectionWindow&) = delete;
    SelectionWindow& operator=(const SelectionWindow&) = delete;

    bool ok() const { return display_ != nullptr; }
    Display* display() const { return display_; }
    Window window() const { return window_; }

    Atom atom(const char* name) const;
    // The server's current time, from a property change on the window.
    Time serverTime() const;
    // Asks the CLIPBOARD owner for `target` into `property` at `time` and
    // waits for its answer: the property it names, None when refused.
    Atom request(Atom target, Atom property, Time time) const;

    // A property of the window: its type, and its items (format 32) or its
    // bytes (format 8 or 16). Deleted after reading when `remove` is set.
    struct Property final {
        Atom type = None;
        std::vector<long> items;
        std::string bytes;
    };
    Property read(Atom property, bool remove) const;

private:
    Display* display_ = nullptr;
    Window window_ = None;
};
