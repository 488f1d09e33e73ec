#pragma once

#include "Color.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Turns a plain line into a colour-code string: a colouring method and up to
// three colours decide the code written before each character. Method 0
// copies the text as it is; methods 1 to 5 are the window's five buttons, and
// any other number acts as 1.
//
// The budget: what one render writes is held to 999 bytes of UTF-8 (a colour
// code counts 8), and whatever does not fit is dropped. MAXLENGTH (1000) is
// the count at which the budget refuses, so 999 is the most a render writes
// under it (method 1's one code comes on top, uncounted; method 0 counts
// nothing).
// The budget is per render: the window's prefix, line and suffix are three
// renders with 999 bytes each. Holds no state: the budget lives in a per-call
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
    // black), joined, sharing one budget of 999 bytes. The window does not
    // use this form (ChatComposer renders the three with a budget each).
    // Fewer than seven colours give the empty text.
    static std::u16string mainRender(const std::u16string& prefix, const std::u16string& text,
                                     const std::u16string& postfix, std::int32_t preRendMode,
                                     std::int32_t rendMode, std::int32_t postRendMode,
                                     std::span<const Color> color);

    // The three-colour render, also telling how much of the text was dropped.
    static Outcome mainRenderCounted(const std::u16string& text, std::int32_t rendMode,
                                     std::span<const Color> color);

    // What a caller may ask of a render beyond what the window does. The
    // defaults give the window's render.
    struct Tuning {
        // Method 5 draws its shades from a generator started at this seed
        // instead of the clock, so the same seed gives the same shades.
        std::optional<std::uint64_t> seed;
        // Methods 2 to 4 spread their gradient over the characters that fit
        // the budget, each leg ending exactly on its colours; nothing is
        // written for a character that does not fit whole.
        bool fit = false;
    };

    // Units of a text that decide its render: a longer text renders as its
    // first HEAD_UNITS units would (its gradient steps are already 0 and the
    // budget ends the render before them), method 0 aside.
    static constexpr std::size_t HEAD_UNITS = 2048;

    // Appends to `out` the three-colour render of a text given by its first
    // units `head` and its `length` in units, and returns how many of its
    // characters the budget dropped. `head` holds at least the first
    // min(length, HEAD_UNITS) units; method 0 copies `head` as it is. With the
    // default tuning and the whole text as head, `out` gets what
    // mainRenderCounted gives. Fewer than three colours append nothing.
    static std::int64_t appendRender(std::u16string& out, std::u16string_view head,
                                     std::size_t length, std::int32_t rendMode,
                                     std::span<const Color> color, const Tuning& tuning);

    // appendRender into a buffer of the caller's with room for
    // renderRoom(head.size()) units: the end of what was written and the
    // characters dropped.
    struct Written {
        char16_t* end;
        std::int64_t dropped;
    };
    static Written renderTo(char16_t* out, std::u16string_view head, std::size_t length,
                            std::int32_t rendMode, std::span<const Color> color,
                            const Tuning& tuning);
    static constexpr std::size_t renderRoom(std::size_t headUnits) {
        // A render writes at most what the budget admits plus one uncounted
        // code; method 0 copies the head.
        return headUnits > MAXLENGTH + 16 ? headUnits : MAXLENGTH + 16;
    }

    // The seed of render `index` of a series started with `seed`: the renders
    // of a series draw from disjoint stretches of one generator.
    static constexpr std::uint64_t shadeSeed(std::uint64_t seed, std::uint64_t index) {
        return seed + (index << 32) * 0x9E3779B97F4A7C15ull;
    }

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
        Tuning tuning;                   // the caller's wishes beyond the window's render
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
    static void fittedGradient(RenderContext& ctx, std::u16string_view text, std::int32_t rendMode,
                               Color c1, Color c2, Color c3);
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
