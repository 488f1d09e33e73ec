#pragma once

#include "Color.h"

#include <cstdint>
#include <span>
#include <string>

// Turns a plain line into a colour-code string: a colouring method and up to
// three colours decide the code written before each character. Every render is
// held to a budget of MAXLENGTH bytes of UTF-8 (8 per colour code); whatever
// does not fit is dropped. Holds no state: the budget lives in a per-call
// context, so renders may run on any thread at once.
class RvRender final {
public:
    RvRender() = default;

    static constexpr std::int32_t MAXLENGTH = 1000;

    // A render and how many characters of its input the budget dropped.
    struct Outcome {
        std::u16string text;
        std::int32_t dropped = 0;
    };

    // Colours `color[0..2]` as colours 1 to 3; further entries are ignored.
    // Fewer than three colours give the empty text.
    static std::u16string mainRender(const std::u16string& text, std::int32_t rendMode,
                                     std::span<const Color> color);

    // Prefix with colours (color[3], color[4], black), text with
    // (color[0], color[1], color[2]) and suffix with (color[5], color[6],
    // black), joined, sharing one budget. Fewer than seven colours give the
    // empty text.
    static std::u16string mainRender(const std::u16string& prefix, const std::u16string& text,
                                     const std::u16string& postfix, std::int32_t preRendMode,
                                     std::int32_t rendMode, std::int32_t postRendMode,
                                     std::span<const Color> color);

    // The three-colour render, also telling how much of the text was dropped.
    static Outcome mainRenderCounted(const std::u16string& text, std::int32_t rendMode,
                                     std::span<const Color> color);

    // Six upper-case hex digits RRGGBB, each channel clamped to 0..255.
    static std::u16string ints2hex(std::int32_t red, std::int32_t green, std::int32_t blue);
    static std::u16string ints2hex(Color color);

    // UTF-8 size of one UTF-16 code unit as the budget counts it (each half
    // of a surrogate pair counts 3).
    static constexpr std::int32_t utf8Size(char16_t c) {
        return (c >= 1 && c <= 127) ? 1 : (c < 2048 ? 2 : 3); // code 0 takes two
    }

private:
    static constexpr char16_t delimChar = u'$';

    // One render under way: its budget and where the next output unit goes.
    struct RenderContext {
        std::int32_t UTFlength = 0;
        std::int32_t copied = 0;         // input characters written so far
        std::int32_t copiedBefore = 0;   // `copied` when the current text began
        char16_t* cursor = nullptr;      // next free unit of the output buffer
        const char16_t* first = nullptr; // start of the current segment's output
    };

    // Renders a segment into `out`. The steps below write through the
    // context's cursor into room that `render` makes beforehand. A segment is
    // text[begin, end); the whole text is passed so that a surrogate pair
    // split between two gradient legs is still seen as one character.
    static void render(RenderContext& ctx, std::u16string& out, std::u16string_view text,
                       std::int32_t rendMode, Color c1, Color c2, Color c3);
    static void dispatch(RenderContext& ctx, std::u16string_view text, std::int32_t rendMode,
                         Color c1, Color c2, Color c3);
    static void rendSzoveg(RenderContext& ctx, std::u16string_view text, std::size_t begin,
                           std::size_t end, Color from, Color to);
    static void randomRender(RenderContext& ctx, std::u16string_view text, Color c1);
    static bool countRight(RenderContext& ctx, char16_t c, bool isCode);
    static void countString(RenderContext& ctx, std::u16string_view text, std::size_t begin,
                            std::size_t end);

    template <class ColourAt>
    static void walkCoded(RenderContext& ctx, std::u16string_view text, std::size_t begin,
                          std::size_t end, ColourAt&& colourAt);
    static void writeCode(RenderContext& ctx, std::int32_t r, std::int32_t g, std::int32_t b);
    static bool writeCounted(RenderContext& ctx, std::u16string_view text, std::size_t i);
    static bool takesCode(std::u16string_view text, std::size_t i);
};
