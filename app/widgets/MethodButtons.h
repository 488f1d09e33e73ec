#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Container;
class RvButton;
struct Event;

// The picture buttons of the colouring methods 1 to n, one radio group: five
// in the main window, the first three in the prefix and suffix editor.
// Button k shows the picture of method k, has the id "k" and, as its hover
// text, the method's description coloured by method k itself (with the
// StatusColors), so the status line shows a sample of the method.
//
// The buttons are children of the window that builds the group, added where
// it builds it, and placed in window coordinates: a screen reader and Tab
// meet them as the window's own radio buttons, in the window's order. The
// group keeps the rules they share: which button shows selected, the method
// that a press selects and the release of the button selected before, the
// arrow keys that move the selection, and the group's one Tab stop (the
// button shown selected); the window keeps the method itself.
class MethodButtons final {
public:
    // Adds one button per description to `window`, for methods 1, 2, ... in
    // that order. The button of `method` shows selected; for a method outside
    // the group the first one does (`method` is the caller's to keep).
    MethodButtons(Container& window, std::span<const std::u16string> descriptions,
                  std::int32_t method);

    // The method that a press of the button with this id selects: an id of
    // one decimal digit is the method's number; any other id (a text
    // button's caption) selects none.
    static std::optional<std::int32_t> methodOf(std::u16string_view buttonId);

    // `method` is the one selected now (its button, pressed, has gone down
    // by itself): releases the first other button that is still down.
    void releaseOthers(std::int32_t method);

    // An arrow key at a button of the group, as in any radio group: Left or
    // Up selects the previous method, Right or Down the next, wrapping
    // around. That button alone shows selected, becomes the Tab stop and
    // takes the focus, which stays in the group. Returns the method now
    // selected; nothing for another key, a key with modifiers or a target
    // outside the group.
    std::optional<std::int32_t> arrowKey(const Event& e);

    // Button k, for method k (1 to count()).
    RvButton& button(int k) const;
    int count() const { return static_cast<int>(buttons.size()); }

    // Places the buttons side by side, each `width` x `height`, the first
    // at (x, y) of the window.
    void placeRow(int x, int y, int width, int height);

private:
    // Tab enters the group on the button shown selected (the first one down,
    // else the first) and leaves it with the next Tab: the others are no
    // Tab stops.
    void placeTabStop();

    std::vector<RvButton*> buttons; // the window owns them
};
