#pragma once

#include <functional>
#include <string>

class Window;

// A message to the user in a modal box of its own, over the window it
// belongs to: a title, a plain text, a detail shown below it as its
// secondary part, and an OK button. For what the user must learn even when nobody
// reads the program's standard error (a start from a desktop menu):
// settings that could not be read or saved.
class NoticeBox final {
public:
    NoticeBox() = delete;

    struct Notice {
        std::u16string title;
        std::u16string text;   // what happened and what the user can do
        std::u16string detail; // the system's own words, secondary; may be empty
        bool operator==(const Notice&) const = default;
    };

    // How a notice reaches the user: by default the modal box. Tests put a
    // recorder in its place, so nothing waits for a click. `owner` is the
    // window the notice belongs to, or null.
    using Shower = std::function<void(Window* owner, const Notice& notice)>;

    // Shows the notice over `owner` (centred on it, also when it has just
    // been hidden; null: wherever the system puts it) and returns once the
    // user has closed it.
    static void show(Window* owner, const Notice& notice);
    // Shows the notice once the event loop runs on, after what is being
    // handled now (a window shown at the start is drawn first). An owner
    // destroyed meanwhile leaves the notice without one.
    static void showSoon(Window* owner, const Notice& notice);
    // Puts `shower` in the place of the modal box (an empty one restores the
    // box) and returns what was there.
    static Shower replaceShower(Shower shower);
};
