#include "KeyTranslator.h"

#include "Event.h"

#include "WindowsHeaders.h"

KeyTranslator::Special KeyTranslator::special(unsigned virtualKey) {
    switch (virtualKey) {
    case VK_RETURN:
        return {Event::ENTER, false};
    case VK_ESCAPE:
        return {Event::ESCAPE, false};
    case VK_BACK:
        return {Event::BACK_SPACE, false};
    case VK_TAB:
        return {Event::TAB, false};
    case VK_DELETE:
        return {Event::DELETE, false};
    case VK_HOME:
        return {Event::HOME, true};
    case VK_END:
        return {Event::END, true};
    case VK_PRIOR:
        return {Event::PGUP, true};
    case VK_NEXT:
        return {Event::PGDN, true};
    case VK_UP:
        return {Event::UP, true};
    case VK_DOWN:
        return {Event::DOWN, true};
    case VK_LEFT:
        return {Event::LEFT, true};
    case VK_RIGHT:
        return {Event::RIGHT, true};
    default:
        break;
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
        return {Event::F1 + static_cast<int>(virtualKey - VK_F1), true};
    }
    return {};
}

int KeyTranslator::modifiers(bool shift, bool control, bool alt, bool windowsKey) {
    int result = 0;
    if (shift) {
        result |= Event::SHIFT_MASK;
    }
    if (control) {
        result |= Event::CTRL_MASK;
    }
    if (windowsKey) {
        result |= Event::META_MASK;
    }
    if (alt) {
        result |= Event::ALT_MASK;
    }
    return result;
}

int KeyTranslator::characterModifiers(bool shift, bool control, bool alt, bool windowsKey) {
    if (control && alt) {
        control = false;
        alt = false;
    }
    return modifiers(shift, control, alt, windowsKey);
}
