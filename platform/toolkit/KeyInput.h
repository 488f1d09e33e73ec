#pragma once

#include "Event.h"

// The toolkit's rules for a key event, whatever system it comes from. A
// backend names the key that went down or up (when it is one of the keys
// below) and the character it typed; this gives the event's id and key code.
class KeyInput final {
public:
    KeyInput() = delete;

    // The keys that make an event of their own, whatever character they
    // type (None: any other key). The arrows, Home, End, Page Up and Down and
    // the function keys make key actions (ids 403 and 404); the rest, like a
    // typed character, key presses (401 and 402). The numeric pad's Enter is
    // Enter, Shift+Tab is Tab.
    enum class Named {
        None,
        Enter,
        Escape,
        BackSpace,
        Tab,
        Delete,
        Home,
        End,
        PageUp,
        PageDown,
        Up,
        Down,
        Left,
        Right,
        F1,
        F2,
        F3,
        F4,
        F5,
        F6,
        F7,
        F8,
        F9,
        F10,
        F11,
        F12,
    };

    // The function key F`number` (1 to 12); None for any other number.
    static Named function(int number);
    // The event of a key going down (`press`) or up: its id and key code
    // (a named key's code, else the character `typed`) and `modifiers`
    // (Event's bits). An id of 0: the key makes no event (it is not named
    // and types nothing, as a modifier key on its own).
    static Event event(Named key, char16_t typed, bool press, int modifiers);
};
