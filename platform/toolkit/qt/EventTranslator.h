#pragma once

#include "Event.h"
#include "Geometry.h"

class QKeyEvent;
class QMouseEvent;

// Describes Qt's input events in the toolkit's terms (KeyInput,
// MouseInput), which make our event records of them. Target and delivery
// are the component's business.
struct EventTranslator final {
    // The id, key code and modifiers of a key event; id 0 for keys that make
    // no event (a modifier key on its own).
    static Event key(const QKeyEvent& k);
    // The id, position (the widget's position plus `origin`), modifiers and
    // click count of a mouse event.
    static Event mouse(const QMouseEvent& m, Point origin);
};
