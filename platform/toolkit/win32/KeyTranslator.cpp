/*
 * Maps a virtual-key code to the toolkit's named key: first a table of the editing and navigation
 * keys, then the function keys by offset, and None for any other code.
 */
#include "KeyTranslator.h"

#include "WindowsHeaders.h"

KeyInput::Named KeyTranslator::named(unsigned virtualKey) {
    using Named = KeyInput::Named;
    switch (virtualKey) {
    case VK_RETURN:
        return Named::Enter;
    case VK_ESCAPE:
        return Named::Escape;
    case VK_BACK:
        return Named::BackSpace;
    case VK_TAB:
        return Named::Tab;
    case VK_DELETE:
        return Named::Delete;
    case VK_HOME:
        return Named::Home;
    case VK_END:
        return Named::End;
    case VK_PRIOR:
        return Named::PageUp;
    case VK_NEXT:
        return Named::PageDown;
    case VK_UP:
        return Named::Up;
    case VK_DOWN:
        return Named::Down;
    case VK_LEFT:
        return Named::Left;
    case VK_RIGHT:
        return Named::Right;
    default:
        break;
    }
    // VK_F1 to VK_F12 are consecutive codes, so VK_F5 gives function key 5.
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
        return KeyInput::function(static_cast<int>(virtualKey - VK_F1) + 1);
    }
    return Named::None;
}
