#pragma once

#include "Color.h"
#include "DrawSurface.h"
#include "TextMetrics.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reader of colour-code strings: "$name$" switches the colour of what follows
// ("name" is a colour name or a hexadecimal number, anything else meaning the
// caller's default colour), "$$" is a literal dollar sign. Holds no state.
class ColorString final {
public:
    ColorString() = default;

    static const std::u16string delimChar;

    // One drawn piece of a colour-code string. An empty colour means the
    // caller's default colour.
    struct Run {
        std::u16string text;
        std::optional<Color> color;
        friend bool operator==(const Run&, const Run&) = default;
    };

    // The colour named by `name` ("RED", "ff0000", "-1", ...), or `def` for
    // "DEFAULT" and for anything that is not a colour.
    static Color getColor(const std::u16string& name, Color def);

    // The colour named by `name`, or nothing for "DEFAULT" and for anything
    // that is not a colour.
    static std::optional<Color> parseColorName(const std::u16string& name);

    // Number of characters the reader draws.
    static std::int32_t getColorStringLength(const std::u16string& text);

    // Draws the string with its first baseline point at (x, y), each piece
    // measured with `fm` and placed after the previous one. No background,
    // clipping or line breaks. With `inverted` every colour is inverted.
    static void drawColorString(DrawSurface& g, const TextMetrics& fm, Color def,
                                const std::u16string& text, std::int32_t x, std::int32_t y,
                                bool inverted);

    // The pieces the reader draws, in order, each with the colour in force.
    // Adjacent pieces are not merged: every token is its own piece.
    static std::vector<Run> readRuns(const std::u16string& text);

    // The pieces of readRuns without copies: `onPiece` gets each piece as a
    // view into `text`, with the colour in force.
    using PieceVisitor = std::function<void(std::u16string_view, const std::optional<Color>&)>;
    static void forEachRun(std::u16string_view text, const PieceVisitor& onPiece);

    // forEachRun over a long string given part by part: `current` holds the
    // colour in force between parts. Unless the part is the last, a token
    // that its end may cut short (a final "$", a switch without its closing
    // "$") is left unread. Returns the units read; the caller puts the rest
    // in front of the next part.
    static std::size_t forEachRunOfPart(std::u16string_view part, bool last,
                                        std::optional<Color>& current, const PieceVisitor& onPiece);

    // The text the reader draws, without the colour codes: what a screen
    // reader says for a colour-code string.
    static std::u16string plainText(std::u16string_view text);

    // "$" + lower-case hex without leading zeros + "$".
    static std::u16string col2Str(Color color);

    static Color invert(Color color);

private:
    static Color invert(Color color, bool flag);
};
