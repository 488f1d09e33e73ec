#include "RvRender.h"

#include "ColorSlots.h"
#include "Colors.h"
#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <type_traits>

namespace {

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The second half of a surrogate pair whose first half comes right before it.
bool continuesPair(std::u16string_view text, std::size_t i) {
    return i > 0 && isLowSurrogate(text[i]) && isHighSurrogate(text[i - 1]);
}

struct Rgb {
    std::int32_t r, g, b;
};

Rgb toRgb(Color c) {
    return {c.red, c.green, c.blue};
}

// The two upper-case hex digits of every byte value, the first digit in the
// low 16 bits, for writing codes quickly.
constexpr std::array<std::uint32_t, 256> kHexPairs = [] {
    constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::array<std::uint32_t, 256> pairs{};
    for (std::size_t v = 0; v < 256; ++v) {
        pairs[v] = std::uint32_t{digits[v >> 4]} | (std::uint32_t{digits[v & 0xF]} << 16);
    }
    return pairs;
}();

// A small, fast generator for the random shades (SplitMix64); each render
// seeds its own. One 64-bit output gives three shades of three 6-bit draws.
class ShadeGenerator final {
public:
    explicit ShadeGenerator(std::uint64_t seed) : state_(seed) {}

    // Three uniform draws of 0 to 63, for red, green and blue in that order.
    std::array<std::int32_t, 3> draw6x3() {
        if (left_ == 0) {
            bits_ = next();
            left_ = 3;
        }
        --left_;
        const std::array<std::int32_t, 3> u{static_cast<std::int32_t>(bits_ >> 58),
                                            static_cast<std::int32_t>((bits_ >> 52) & 63),
                                            static_cast<std::int32_t>((bits_ >> 46) & 63)};
        bits_ <<= 18;
        return u;
    }

private:
    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
    std::uint64_t bits_ = 0;
    int left_ = 0;
};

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

std::int64_t RvRender::appendRender(std::u16string& out, std::u16string_view head,
                                    std::size_t length, std::int32_t rendMode,
                                    std::span<const Color> color, const Tuning& tuning) {
    const std::size_t used = out.size();
    out.resize(used + renderRoom(head.size()));
    const Written written = renderTo(out.data() + used, head, length, rendMode, color, tuning);
    out.resize(static_cast<std::size_t>(written.end - out.data()));
    return written.dropped;
}

RvRender::Written RvRender::renderTo(char16_t* out, std::u16string_view head, std::size_t length,
                                     std::int32_t rendMode, std::span<const Color> color,
                                     const Tuning& tuning) {
    if (color.size() < 3) {
        return {out, 0};
    }
    // Beyond HEAD_UNITS every gradient step is 0 (a channel differs by 255 at
    // most) and the budget, at least a byte a unit, ends the walk long before,
    // so the head renders exactly as the whole text does.
    const std::size_t units =
        rendMode == 0 ? std::min(length, head.size()) : std::min({length, head.size(), HEAD_UNITS});
    RenderContext ctx;
    ctx.tuning = tuning;
    ctx.first = out;
    ctx.cursor = out;
    if (units > 0) {
        dispatch(ctx, head.substr(0, units), rendMode, color[0], color[1], color[2]);
    }
    return {ctx.cursor, static_cast<std::int64_t>(length) - ctx.copied};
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
    render(ctx, out, prefix, preRendMode, color[ColorSlots::PREFIX], color[ColorSlots::PREFIX + 1],
           Colors::black);
    render(ctx, out, text, rendMode, color[ColorSlots::LINE], color[ColorSlots::LINE + 1],
           color[ColorSlots::LINE + 2]);
    render(ctx, out, postfix, postRendMode, color[ColorSlots::SUFFIX],
           color[ColorSlots::SUFFIX + 1], Colors::black);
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

inline bool RvRender::countRight(RenderContext& ctx, char16_t c, bool isCode) {
    if (ctx.UTFlength >= MAXLENGTH) {
        return false;
    }
    ctx.UTFlength += isCode ? 8 : utf8Size(c);
    return ctx.UTFlength < MAXLENGTH;
}

// Writes "$RRGGBB$". Every caller passes channels within 0 to 255.
inline void RvRender::writeCode(RenderContext& ctx, std::int32_t r, std::int32_t g,
                                std::int32_t b) {
    const std::uint64_t red = kHexPairs[static_cast<std::size_t>(r) & 0xFF];
    const std::uint64_t green = kHexPairs[static_cast<std::size_t>(g) & 0xFF];
    const std::uint64_t blue = kHexPairs[static_cast<std::size_t>(b) & 0xFF];
    if constexpr (std::endian::native == std::endian::little) {
        // Two 64-bit stores of four units each.
        const std::uint64_t first = delimChar | (red << 16) | ((green & 0xFFFF) << 48);
        const std::uint64_t second =
            (green >> 16) | (blue << 16) | (std::uint64_t{delimChar} << 48);
        std::memcpy(ctx.cursor, &first, 8);
        std::memcpy(ctx.cursor + 4, &second, 8);
    } else {
        const char16_t code[8] = {delimChar,
                                  static_cast<char16_t>(red & 0xFFFF),
                                  static_cast<char16_t>(red >> 16),
                                  static_cast<char16_t>(green & 0xFFFF),
                                  static_cast<char16_t>(green >> 16),
                                  static_cast<char16_t>(blue & 0xFFFF),
                                  static_cast<char16_t>(blue >> 16),
                                  delimChar};
        std::memcpy(ctx.cursor, code, sizeof code);
    }
    ctx.cursor += 8;
}

// Writes text[i] if the budget admits it. When the second half of a surrogate
// pair is refused, the first half just written is taken back as well, so a cut
// never leaves half a character behind.
inline bool RvRender::writeCounted(RenderContext& ctx, std::u16string_view text, std::size_t i) {
    if (countRight(ctx, text[i], false)) {
        *ctx.cursor++ = text[i];
        ++ctx.copied;
        return true;
    }
    // The first half was the last unit written exactly when every unit before
    // i was written (after a refusal nothing more is); comparing values instead
    // could take back an earlier lone first half.
    if (continuesPair(text, i) && ctx.copied - ctx.copiedBefore == static_cast<std::int32_t>(i)) {
        --ctx.cursor;
        --ctx.copied;
    }
    return false;
}

// Whether the character at i gets a colour code of its own in a gradient or
// random render: every character but a space and the second half of a
// surrogate pair (a code between the halves would break the character).
inline bool RvRender::takesCode(std::u16string_view text, std::size_t i) {
    return text[i] != u' ' && !continuesPair(text, i);
}

void RvRender::countString(RenderContext& ctx, std::u16string_view text, std::size_t begin,
                           std::size_t end) {
    if (ctx.UTFlength + 3 * static_cast<std::int64_t>(end - begin) < MAXLENGTH) {
        // Even three bytes a unit fit: nothing can be refused.
        for (std::size_t i = begin; i < end; ++i) {
            ctx.UTFlength += utf8Size(text[i]);
        }
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(begin),
                  text.begin() + static_cast<std::ptrdiff_t>(end), ctx.cursor);
        ctx.cursor += end - begin;
        ctx.copied += static_cast<std::int32_t>(end - begin);
        return;
    }
    for (std::size_t i = begin; i < end; ++i) {
        if (!writeCounted(ctx, text, i)) {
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
    // Room for the most a segment can write: per input unit a code, a doubled
    // "$" and the unit itself, but never more than the budget admits (every
    // written unit costs at least a byte) plus one uncounted code; method 0
    // copies the text as it is.
    const std::size_t room =
        rendMode == 0 && n > 1 ? n : std::min(10 * n + 8, static_cast<std::size_t>(MAXLENGTH) + 16);
    const std::size_t used = out.size();
    out.resize(used + room);
    ctx.first = out.data() + used;
    ctx.cursor = out.data() + used;
    ctx.copiedBefore = ctx.copied;
    dispatch(ctx, text, rendMode, c1, c2, c3);
    out.resize(static_cast<std::size_t>(ctx.cursor - out.data()));
}

void RvRender::dispatch(RenderContext& ctx, std::u16string_view text, std::int32_t rendMode,
                        Color c1, Color c2, Color c3) {
    const std::size_t n = text.size();
    if (n == 1) {
        rendMode = 1;
    } else if (n == 2 && rendMode > 2) {
        rendMode = 2;
    }
    if (ctx.tuning.fit && rendMode >= 2 && rendMode <= 4) {
        fittedGradient(ctx, text, rendMode, c1, c2, c3);
        return;
    }
    switch (rendMode) {
    case 0:
        // Copied as it is: nothing counted, "$" not doubled.
        std::copy(text.begin(), text.end(), ctx.cursor);
        ctx.cursor += n;
        ctx.copied += static_cast<std::int32_t>(n);
        return;
    case 2:
        rendSzoveg(ctx, text, 0, n, c1, c2);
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
        rendSzoveg(ctx, text, 0, split, c1, c2);
        rendSzoveg(ctx, text, split, n, s, e);
        return;
    }
    case 5:
        randomRender(ctx, text, c1);
        return;
    default:
        // Solid colour: one code, written even past the budget and never
        // counted, then the text verbatim up to the budget.
        writeCode(ctx, c1.red, c1.green, c1.blue);
        countString(ctx, text, 0, n);
        return;
    }
}

// The walk shared by gradients and random shades. For each character: a code
// in the colour that `colourAt(i)` gives, unless it is a space or the second
// half of a surrogate pair (`colourAt` is called only for written codes); one extra "$" before a
// "$"; then the character. Each element is written only when the budget admits it, and the walk
// ends at the first character that is refused. When even the costliest case (a code, a doubled "$"
// and a three-byte unit for every character) fits the budget, the checks cannot refuse anything and
// are replaced by plain counting.
template <class ColourAt>
void RvRender::walkCoded(RenderContext& ctx, std::u16string_view text, std::size_t begin,
                         std::size_t end, ColourAt&& colourAt) {
    auto walk = [&](auto checked) {
        for (std::size_t i = begin; i < end; ++i) {
            const char16_t ch = text[i];
            if (takesCode(text, i)) {
                if constexpr (decltype(checked)::value) {
                    if (countRight(ctx, 0, true)) {
                        const Rgb colour = colourAt(i);
                        writeCode(ctx, colour.r, colour.g, colour.b);
                    }
                } else {
                    ctx.UTFlength += 8;
                    const Rgb colour = colourAt(i);
                    writeCode(ctx, colour.r, colour.g, colour.b);
                }
            }
            if constexpr (decltype(checked)::value) {
                if (ch == delimChar && countRight(ctx, ch, false)) {
                    *ctx.cursor++ = delimChar;
                }
                if (!writeCounted(ctx, text, i)) {
                    return;
                }
            } else {
                if (ch == delimChar) {
                    ctx.UTFlength += 1;
                    *ctx.cursor++ = delimChar;
                }
                ctx.UTFlength += utf8Size(ch);
                *ctx.cursor++ = ch;
                ++ctx.copied;
            }
        }
    };
    const auto worst = static_cast<std::int64_t>(end - begin) * 12;
    if (ctx.UTFlength + worst < MAXLENGTH) {
        walk(std::false_type{});
    } else {
        walk(std::true_type{});
    }
}

void RvRender::rendSzoveg(RenderContext& ctx, std::u16string_view text, std::size_t begin,
                          std::size_t end, Color from, Color to) {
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
            writeCode(ctx, from.red, from.green, from.blue);
        }
        countString(ctx, text, begin, end);
        return;
    }
    const Rgb a = toRgb(from);
    const Rgb b = toRgb(to);
    const auto steps = static_cast<std::int32_t>(n - 1);
    const Rgb step{(a.r - b.r) / steps, (a.g - b.g) / steps, (a.b - b.b) / steps};
    // The character at position k of the leg has colour a - k * step, so a
    // space uses up its step although it carries no code.
    walkCoded(ctx, text, begin, end, [a, step, begin](std::size_t i) {
        const auto k = static_cast<std::int32_t>(i - begin);
        return Rgb{a.r - k * step.r, a.g - k * step.g, a.b - k * step.b};
    });
}

void RvRender::randomRender(RenderContext& ctx, std::u16string_view text, Color c1) {
    const Rgb base{std::max<std::int32_t>(c1.red, 64), std::max<std::int32_t>(c1.green, 64),
                   std::max<std::int32_t>(c1.blue, 64)};
    // A fresh generator per call, seeded from the clock's finest tick, so two
    // renders even a moment apart differ, unless the caller gave a seed.
    ShadeGenerator generator(ctx.tuning.seed.value_or(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count())));

    walkCoded(ctx, text, 0, text.size(), [&generator, base](std::size_t) {
        const std::array<std::int32_t, 3> u = generator.draw6x3();
        return Rgb{base.r - 64 + u[0], base.g - 64 + u[1], base.b - 64 + u[2]};
    });
}

namespace {

// a + (b - a) * j / d, rounded to the nearest integer (halves away from a);
// exactly a for j = 0 and b for j = d.
// (A leg has at most one code per 8 bytes of the budget, so j and d stay
// small and 32 bits hold the products.)
std::int32_t interpolate(std::int32_t a, std::int32_t b, std::int32_t j, std::int32_t d) {
    if (d == 0) {
        return a;
    }
    const std::int32_t scaled = 2 * (b - a) * j;
    return a + (scaled + (scaled >= 0 ? d : -d)) / (2 * d);
}

Rgb interpolate(Color a, Color b, std::int32_t j, std::int32_t d) {
    return {interpolate(a.red, b.red, j, d), interpolate(a.green, b.green, j, d),
            interpolate(a.blue, b.blue, j, d)};
}

} // namespace

// The gradient over the characters that fit whole: first the longest head of
// whole characters whose codes, doubled "$" and units stay within the budget,
// then its coded characters (every one but spaces) coloured by position among
// themselves, so the first code is colour 1 and the last the leg's end colour
// however many characters were kept. Methods 3 and 4 give the first half of
// the codes (the middle one included) to the leg from c1 to c2, the rest to
// the leg from c2 towards the end colour, reached on the last code.
void RvRender::fittedGradient(RenderContext& ctx, std::u16string_view text, std::int32_t rendMode,
                              Color c1, Color c2, Color c3) {
    const std::size_t n = text.size();
    std::int32_t used = ctx.UTFlength;
    std::size_t kept = 0;
    std::int32_t codes = 0;
    while (kept < n) {
        const bool pair =
            kept + 1 < n && isHighSurrogate(text[kept]) && isLowSurrogate(text[kept + 1]);
        const bool coded = takesCode(text, kept);
        const std::int32_t cost = (coded ? 8 : 0) + (text[kept] == delimChar ? 1 : 0) +
                                  utf8Size(text[kept]) + (pair ? utf8Size(text[kept + 1]) : 0);
        if (used + cost >= MAXLENGTH) {
            break;
        }
        used += cost;
        codes += coded ? 1 : 0;
        kept += pair ? 2 : 1;
    }
    const Color end = rendMode == 4 ? c3 : c1;
    const std::int32_t firstLeg = rendMode == 2 ? codes : codes - codes / 2;
    std::int32_t j = 0;
    walkCoded(ctx, text, 0, kept, [&](std::size_t) {
        const std::int32_t k = j++;
        if (k < firstLeg) {
            return interpolate(c1, c2, k, firstLeg - 1);
        }
        return interpolate(c2, end, k - firstLeg + 1, codes - firstLeg);
    });
}
