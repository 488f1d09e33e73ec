#pragma once

#include "Geometry.h"

#include <vector>

// Where the main window opens. It opens at the screen's top-left corner,
// unless a window of another copy of the program stands there already; then
// one cascade step (20 pixels right and 20 down, as a dialog opens from its
// owner) further for each such window in the way, so two copies never hide
// each other exactly. A window stands at a place when its top-left corner is
// less than half a step away in both directions (a window manager may have
// moved it a little), so it stands at one place at most. When no place along
// the cascade is free within the screen, the window opens at the corner as
// before.
class FirstPosition final {
public:
    FirstPosition() = delete;

    static constexpr Point START{0, 0};
    static constexpr int STEP = 20;

    // The top-left corner for a window of `window` size on a screen of
    // `screen` size, with the other copies' windows' corners at `others`.
    static Point choose(Size screen, Size window, const std::vector<Point>& others);
};
