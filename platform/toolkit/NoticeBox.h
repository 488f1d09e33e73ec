#pragma once

#include <functional>
#include <string>

// A message to the user in a modal box of its own: a title, a plain text and
// an OK button. For what the user must learn even when nobody reads the
// program's standard error (a start from a desktop menu): settings that
// could not be read or saved.
class NoticeBox final {
public:
    NoticeBox() = delete;

    // How a notice reaches the user: by default the modal box. Tests put a
    // recorder in its place, so nothing waits for a click.
    using Shower = std::function<void(const std::u16string& title, const std::u16string& text)>;

    // Shows the notice and returns once the user has closed it.
    static void show(const std::u16string& title, const std::u16string& text);
    // Shows the notice once the event loop runs on, after what is being
    // handled now (a window shown at the start is drawn first).
    static void showSoon(const std::u16string& title, const std::u16string& text);
    // Puts `shower` in the place of the modal box (an empty one restores the
    // box) and returns what was there.
    static Shower replaceShower(Shower shower);
};
