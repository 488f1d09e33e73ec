#pragma once

#include "Color.h"

#include <string>

// A colour in Hungarian words that a listener understands: a hue out of
// twelve, with its lightness ("sötét", "világos", "halvány", "szürkés"),
// or black, white and the greys. A pure function of the colour, for what
// the colour chooser tells a screen reader.
class ColorWords final {
public:
    ColorWords() = delete;

    // The words alone, e.g. "sötét piros", "világos kék", "fehér".
    static std::u16string name(Color c);
    // The colour as a screen reader should say it: "#RRGGBB, " and the
    // words, e.g. "#00FFFF, ciánkék".
    static std::u16string spoken(Color c);
};
