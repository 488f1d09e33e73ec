/*
 * Turns a named key or a typed character into an Event. codeOf gives each named key its Event code
 * and whether it is an action key. event then picks the id from that and the press flag.
 */
#include "KeyInput.h"

namespace {

struct Code {
    int key = 0;
    bool action = false;
};

// The default branch relies on F1 to F12 being the last, consecutive enumerators and on Event's F
// codes being consecutive: F5 gives Event::F1 + 4.
Code codeOf(KeyInput::Named key) {
    using Named = KeyInput::Named;
    switch (key) {
    case Named::None:
        return {};
    case Named::Enter:
        return {Event::ENTER, false};
    case Named::Escape:
        return {Event::ESCAPE, false};
    case Named::BackSpace:
        return {Event::BACK_SPACE, false};
    case Named::Tab:
        return {Event::TAB, false};
    case Named::Delete:
        return {Event::DELETE, false};
    case Named::Home:
        return {Event::HOME, true};
    case Named::End:
        return {Event::END, true};
    case Named::PageUp:
        return {Event::PGUP, true};
    case Named::PageDown:
        return {Event::PGDN, true};
    case Named::Up:
        return {Event::UP, true};
    case Named::Down:
        return {Event::DOWN, true};
    case Named::Left:
        return {Event::LEFT, true};
    case Named::Right:
        return {Event::RIGHT, true};
    default:
        // F1 to F12, in order.
        return {Event::F1 + (static_cast<int>(key) - static_cast<int>(Named::F1)), true};
    }
}

} // namespace

// Numbers outside 1 to 12 give None; 3 gives the enumerator two after F1, which is F3.
KeyInput::Named KeyInput::function(int number) {
    if (number < 1 || number > 12) {
        return Named::None;
    }
    return static_cast<Named>(static_cast<int>(Named::F1) + number - 1);
}

Event KeyInput::event(Named key, char16_t typed, bool press, int modifiers) {
    Code code = codeOf(key);
    // An unnamed key takes the typed character as its code, so a character of 0 leaves code 0 and
    // no event.
    if (key == Named::None) {
        code.key = typed;
    }
    Event e;
    e.modifiers = modifiers;
    // The event comes back with only its modifiers set, and its id and key left as Event's
    // defaults.
    if (code.key == 0) {
        return e;
    }
    e.key = code.key;
    if (code.action) {
        e.id = press ? Event::KEY_ACTION : Event::KEY_ACTION_RELEASE;
    } else {
        e.id = press ? Event::KEY_PRESS : Event::KEY_RELEASE;
    }
    return e;
}
