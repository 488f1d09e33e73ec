#pragma once

#include <cstddef>

// Where each colour lives in the seven-colour array that the main window, the
// preferences file, the composer and the renderer share: colours 1 to 3 of
// the typed line, then colours 1 and 2 of the prefix, then of the suffix.
// Prefix and suffix take black as their colour 3.
struct ColorSlots final {
    static constexpr std::size_t LINE = 0;   // 0, 1, 2
    static constexpr std::size_t PREFIX = 3; // 3, 4
    static constexpr std::size_t SUFFIX = 5; // 5, 6
    static constexpr std::size_t COUNT = 7;
};
