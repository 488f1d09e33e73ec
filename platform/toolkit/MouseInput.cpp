/*
 * Builds a mouse Event by shifting the native position into component coordinates and turning
 * buttons into modifier bits.
 */
#include "MouseInput.h"

Event MouseInput::event(Kind kind, Buttons buttons, Point local, Point origin, HeldModifiers held) {
    Event e;
    e.x = local.x + origin.x;
    e.y = local.y + origin.y;
    e.modifiers = held.bits();
    // The right button wins over the middle one; the left button adds no bit.
    if (buttons.right) {
        e.modifiers |= Event::META_MASK;
    } else if (buttons.middle) {
        e.modifiers |= Event::ALT_MASK;
    }
    switch (kind) {
    case Kind::Press:
        e.id = Event::MOUSE_DOWN;
        e.clickCount = 1;
        break;
    case Kind::DoubleClick:
        e.id = Event::MOUSE_DOWN;
        e.clickCount = 2;
        break;
    case Kind::Release:
        e.id = Event::MOUSE_UP;
        e.clickCount = 1;
        break;
    // A move leaves the click count as Event's default. Any held button, the other one included,
    // makes it a drag.
    case Kind::Move: {
        const bool dragging = buttons.left || buttons.middle || buttons.right || buttons.other;
        e.id = dragging ? Event::MOUSE_DRAG : Event::MOUSE_MOVE;
        break;
    }
    }
    return e;
}
