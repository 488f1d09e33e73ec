#pragma once

#include "Event.h"
#include "Geometry.h"
#include "HeldModifiers.h"

// The toolkit's rules for a mouse event, whatever system it comes from: its
// id, click count, position and modifier bits. The right button shows as
// the meta bit and the middle one as the alt bit (the right one winning),
// a double click is a press with a click count of 2, and a move with any
// button held is a drag.
class MouseInput final {
public:
    MouseInput() = delete;

    enum class Kind { Press, DoubleClick, Release, Move };
    // For a press, a double click or a release the button that went down or
    // up; for a move the buttons held.
    struct Buttons {
        bool left = false;
        bool middle = false;
        bool right = false;
        bool other = false; // any further button
    };

    // The event at `local` in the native area, whose (0, 0) lies at
    // `origin` in the component's own coordinates.
    static Event event(Kind kind, Buttons buttons, Point local, Point origin, HeldModifiers held);
};
