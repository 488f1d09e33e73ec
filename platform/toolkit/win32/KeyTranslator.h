#pragma once

#include "KeyInput.h"

// Names the Windows API's virtual keys in the toolkit's terms, which make
// the key events of them (KeyInput): the same events that the Qt backend
// makes of the same keys on Linux.
struct KeyTranslator final {
    // Enter, Escape, Backspace, Tab, Delete, the cursor keys, Home, End,
    // Page Up and Down, and F1 to F12 by virtual-key code; None for the rest.
    static KeyInput::Named named(unsigned virtualKey);
};
