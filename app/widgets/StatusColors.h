#pragma once

#include "Color.h"

#include <array>

// The colours of the status texts that describe a colouring method: each
// method's description is coloured by that method with these three colours
// (red, yellow, green), in the main window and in the prefix and suffix
// editor alike.
struct StatusColors final {
    static constexpr std::array<Color, 3> STATCOLOR{Color(255, 0, 0), Color(255, 255, 0),
                                                    Color(0, 153, 0)};
};
