#pragma once

// Turns the Windows API's keyboard input into our event records' key codes
// and modifier bits, the same codes that the Qt backend gives on Linux. Pure
// functions of the virtual-key code and the modifier keys' state, so they
// need no window.
struct KeyTranslator final {
    // A key that makes an event of its own, whatever character it types.
    struct Special {
        int code = 0;        // 0: not a special key (the typed character counts)
        bool action = false; // a key action (KEY_ACTION / KEY_ACTION_RELEASE)
    };
    // Enter, Escape, Backspace, Tab, Delete, the cursor keys, Home, End,
    // Page Up and Down, and F1 to F12, by virtual-key code.
    static Special special(unsigned virtualKey);
    // Our modifier bits for the pressed modifier keys. A character typed
    // with Ctrl and Alt together (AltGr on many layouts) carries neither.
    static int modifiers(bool shift, bool control, bool alt, bool windowsKey);
    static int characterModifiers(bool shift, bool control, bool alt, bool windowsKey);
};
