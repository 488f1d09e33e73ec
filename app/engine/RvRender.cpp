#include "RvRender.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace {

constexpr Color kBlack(0, 0, 0);

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The second half of a surrogate pair whose first half comes right before it.
bool continuesPair(std::u16string_view text, std::size_t i) {
    return i > 0 && isLowSurrogate(text[i]) && isHighSurrogate(text[i - 1]);
}

struct Rgb {
    std::int32_t r, g, b;
};

Rgb toRgb(Color c) { return {c.red, c.green, c.blue}; }

} // namespace

std::u16string RvRender::mainRender(const std::u16string& text, std::int32_t rendMode,
                                    std::span<const Color> color) {
    return mainRenderCounted(text, rendMode, color).text;
}

RvRender::Outcome RvRender::mainRenderCounted(const std::u16string& text, std::int32_t rendMode,
                                              std::span<const Color> color) {
    Outcome outcome;
    if (color.size() < 3) {
        return outcome;
    }
    RenderContext ctx;
    render(ctx, outcome.text, text, rendMode, color[0], color[1], color[2]);
    outcome.dropped = static_cast<std::int32_t>(text.size()) - ctx.copied;
    return outcome;
}

std::u16string RvRender::mainRender(const std::u16string& prefix, const std::u16string& text,
                                    const std::u16string& postfix, std::int32_t preRendMode,
                                    std::int32_t rendMode, std::int32_t postRendMode,
                                    std::span<const Color> color) {
    std::u16string out;
    if (color.size() < 7) {
        return out;
    }
    RenderContext ctx;
    render(ctx, out, prefix, preRendMode, color[3], color[4], kBlack);
    render(ctx, out, text, rendMode, color[0], color[1], color[2]);
    render(ctx, out, postfix, postRendMode, color[5], color[6], kBlack);
    return out;
}

std::u16string RvRender::ints2hex(std::int32_t red, std::int32_t green, std::int32_t blue) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const std::uint32_t v = (static_cast<std::uint32_t>(std::clamp(red, 0, 255)) << 16) |
                            (static_cast<std::uint32_t>(std::clamp(green, 0, 255)) << 8) |
                            static_cast<std::uint32_t>(std::clamp(blue, 0, 255));
    std::u16string hex(6, u'0');
    for (int i = 0; i < 6; ++i) {
        hex[static_cast<std::size_t>(5 - i)] = kDigits[(v >> (4 * i)) & 0xF];
    }
    return hex;
}

std::u16string RvRender::ints2hex(Color color) {
    return ints2hex(color.red, color.green, color.blue);
}

std::int32_t RvRender::utf8Size(char16_t c) {
    if (c >= 1 && c <= 127) {
        return 1;
    }
    if (c < 2048) {
        return 2; // code 0 and 128 to 2047
    }
    return 3;
}

bool RvRender::countRight(RenderContext& ctx, char16_t c, bool isCode) {
    if (ctx.UTFlength >= MAXLENGTH) {
        return false;
    }
    ctx.UTFlength += isCode ? 8 : utf8Size(c);
    return ctx.UTFlength < MAXLENGTH;
}

void RvRender::appendCode(std::u16string& out, std::int32_t r, std::int32_t g, std::int32_t b) {
    out += delimChar;
    out += ints2hex(r, g, b);
    out += delimChar;
}

// Writes text[i] if the budget admits it. When the second half of a surrogate
// pair is refused, the first half just written is taken back as well, so a cut
// never leaves half a character behind.
bool RvRender::appendCounted(RenderContext& ctx, std::u16string& out, std::u16string_view text,
                             std::size_t i) {
    if (countRight(ctx, text[i], false)) {
        out += text[i];
        ++ctx.copied;
        return true;
    }
    if (continuesPair(text, i) && !out.empty() && out.back() == text[i - 1]) {
        out.pop_back();
        --ctx.copied;
    }
    return false;
}

// Whether the character at i gets a colour code of its own in a gradient or
// random render: every character but a space and the second half of a
// surrogate pair (a code between the halves would break the character).
bool RvRender::takesCode(std::u16string_view text, std::size_t i) {
    return text[i] != u' ' && !continuesPair(text, i);
}

void RvRender::countString(RenderContext& ctx, std::u16string& out, std::u16string_view text,
                           std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        if (!appendCounted(ctx, out, text, i)) {
            return;
        }
    }
}

void RvRender::render(RenderContext& ctx, std::u16string& out, std::u16string_view text,
                      std::int32_t rendMode, Color c1, Color c2, Color c3) {
    const std::size_t n = text.size();
    if (n == 0) {
        return;
    }
    if (n == 1) {
        rendMode = 1;
    } else if (n == 2 && rendMode > 2) {
        rendMode = 2;
    }
    switch (rendMode) {
    case 0:
        // Copied as it is: nothing counted, "$" not doubled.
        out += text;
        ctx.copied += static_cast<std::int32_t>(n);
        return;
    case 2:
        rendSzoveg(ctx, out, text, 0, n, c1, c2);
        return;
    case 3:
    case 4: {
        const std::size_t h = n / 2;
        const std::size_t split = n - h; // the middle of an odd length goes first
        const Color e = rendMode == 3 ? c1 : c3;
        auto start = [h](std::int32_t mid, std::int32_t last) {
            return mid - (mid - last) / static_cast<std::int32_t>(h);
        };
        const Color s(start(c2.red, e.red), start(c2.green, e.green), start(c2.blue, e.blue));
        rendSzoveg(ctx, out, text, 0, split, c1, c2);
        rendSzoveg(ctx, out, text, split, n, s, e);
        return;
    }
    case 5:
        randomRender(ctx, out, text, c1);
        return;
    default:
        // Solid colour: one code, written even past the budget and never
        // counted, then the text verbatim up to the budget.
        appendCode(out, c1.red, c1.green, c1.blue);
        countString(ctx, out, text, 0, n);
        return;
    }
}

void RvRender::rendSzoveg(RenderContext& ctx, std::u16string& out, std::u16string_view text,
                          std::size_t begin, std::size_t end, Color from, Color to) {
    const std::size_t n = end - begin;
    if (n == 0) {
        return;
    }
    if (n == 1) {
        // A one-character leg always carries its code, a space included.
        if (!continuesPair(text, begin)) {
            if (!countRight(ctx, 0, true)) {
                return;
            }
            appendCode(out, from.red, from.green, from.blue);
        }
        countString(ctx, out, text, begin, end);
        return;
    }
    const Rgb a = toRgb(from);
    const Rgb b = toRgb(to);
    const auto steps = static_cast<std::int32_t>(n - 1);
    const Rgb step{(a.r - b.r) / steps, (a.g - b.g) / steps, (a.b - b.b) / steps};
    Rgb cur = a;
    for (std::size_t i = begin; i < end; ++i) {
        const char16_t ch = text[i];
        if (takesCode(text, i) && countRight(ctx, 0, true)) {
            appendCode(out, cur.r, cur.g, cur.b);
        }
        if (ch == delimChar && countRight(ctx, ch, false)) {
            out += delimChar;
        }
        if (!appendCounted(ctx, out, text, i)) {
            return;
        }
        cur.r -= step.r;
        cur.g -= step.g;
        cur.b -= step.b;
    }
}

void RvRender::randomRender(RenderContext& ctx, std::u16string& out, std::u16string_view text,
                            Color c1) {
    const Rgb base{std::max<std::int32_t>(c1.red, 64), std::max<std::int32_t>(c1.green, 64),
                   std::max<std::int32_t>(c1.blue, 64)};
    // A fresh generator per call, seeded from the clock's finest tick, so two
    // renders even a moment apart differ.
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    std::mt19937 generator(seed);
    auto draw = [&generator]() { return static_cast<std::int32_t>(generator() >> 26); };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        if (takesCode(text, i) && countRight(ctx, 0, true)) {
            const std::int32_t r = base.r - 64 + draw();
            const std::int32_t g = base.g - 64 + draw();
            const std::int32_t b = base.b - 64 + draw();
            appendCode(out, r, g, b);
        }
        if (ch == delimChar && countRight(ctx, ch, false)) {
            out += delimChar;
        }
        if (!appendCounted(ctx, out, text, i)) {
            return;
        }
    }
}
