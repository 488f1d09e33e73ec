/*
 * Maps the held keys to Event modifier bits. typingBits drops Control and Alt only when both are
 * held, keeping Shift and meta.
 */
#include "HeldModifiers.h"

#include "Event.h"

int HeldModifiers::bits() const {
    int result = 0;
    if (shift) {
        result |= Event::SHIFT_MASK;
    }
    if (control) {
        result |= Event::CTRL_MASK;
    }
    if (meta) {
        result |= Event::META_MASK;
    }
    if (alt) {
        result |= Event::ALT_MASK;
    }
    return result;
}

int HeldModifiers::typingBits() const {
    if (control && alt) {
        return HeldModifiers{shift, false, false, meta}.bits();
    }
    return bits();
}
