#pragma once

#include "Color.h"
#include "ColorSlots.h"

#include <array>
#include <cstdint>
#include <string>

// What the preferences file keeps of the main window's colouring state, with
// the window's initial values.
struct RavolaSettings final {
    // [0..2] colours 1 to 3 of the typed line, [3], [4] prefix colours 1 and 2,
    // [5], [6] suffix colours 1 and 2.
    std::array<Color, ColorSlots::COUNT> color{
        Color(0, 255, 255), Color(255, 255, 0), Color(255, 0, 255),   Color(255, 255, 255),
        Color(255, 255, 0), Color(255, 0, 255), Color(255, 255, 255),
    };
    std::int32_t rendMode = 1;
    std::int32_t preRendMode = 1;
    std::int32_t postRendMode = 1;
    std::u16string prefix;
    std::u16string postfix;

    friend bool operator==(const RavolaSettings&, const RavolaSettings&) = default;
};
