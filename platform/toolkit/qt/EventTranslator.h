#pragma once

#include "Event.h"
#include "Geometry.h"

#include <Qt>

class QKeyEvent;
class QMouseEvent;

// Turns Qt's input events into our event records: ids, key codes, modifier
// bits and coordinates. Target and delivery are the component's business.
struct EventTranslator final {
    // Our modifier bits for Qt's.
    static int modifiers(Qt::KeyboardModifiers m);
    // The id, key code and modifiers of a key event; id 0 for keys that make
    // no event (a modifier key on its own).
    static void key(const QKeyEvent& k, Event& e);
    // The id, position (the widget's position plus `origin`), modifiers and
    // click count of a mouse event. The right button shows as the meta bit,
    // the middle one as the alt bit.
    static void mouse(const QMouseEvent& m, Point origin, Event& e);
};
