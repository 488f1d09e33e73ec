#pragma once

#include "Color.h"

// The named colours the whole program shares.
struct Colors final {
    static constexpr Color black{0, 0, 0};
    static constexpr Color white{255, 255, 255};
    static constexpr Color lightGrey{192, 192, 192};
    static constexpr Color grey{128, 128, 128};
    static constexpr Color darkGrey{64, 64, 64};
    // The status lines' background.
    static constexpr Color statusBackground{0, 36, 74};
};
