/*
 * Reads and writes "$"-delimited colour codes. A single tokenizer, walkTokens, splits the text
 * into plain runs, "$$" escapes and colour switches. The length, drawing, run, plain-text and
 * part-by-part readers all hand it two callbacks: one for switch names and one for drawn pieces.
 * Switch names resolve through parseColorName: named colours first, then hexadecimal numbers.
 * forEachRunOfPart reads six-digit hex names directly. The only state carried between calls is the
 * colour that a caller of forEachRunOfPart keeps.
 */
#include "ColorString.h"

#include "NumberText.h"

#include <array>
#include <string_view>
#include <utility>

const std::u16string ColorString::delimChar = u"$";

namespace {

constexpr char16_t kDelim = u'$';

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names are compared against the upper-cased text that asciiUpper returns, so "red" and "Red" both
// match.
constexpr std::array<NamedColor, 13> kNamedColors{{
    {"WHITE", Color(255, 255, 255)},
    {"LIGHTGRAY", Color(192, 192, 192)},
    {"GRAY", Color(128, 128, 128)},
    {"DARKGRAY", Color(64, 64, 64)},
    {"BLACK", Color(0, 0, 0)},
    {"RED", Color(255, 0, 0)},
    {"PINK", Color(255, 175, 175)},
    {"ORANGE", Color(255, 200, 0)},
    {"YELLOW", Color(255, 255, 0)},
    {"GREEN", Color(0, 255, 0)},
    {"MAGENTA", Color(255, 0, 255)},
    {"CYAN", Color(0, 255, 255)},
    {"BLUE", Color(0, 0, 255)},
}};

// Upper-cases a name the way Unicode upper-casing does, as far as it can lead
// to a name or a hexadecimal number: every name and digit is ASCII, so a
// character whose upper case is not ASCII rules the name out (empty result).
std::optional<std::string> asciiUpper(std::u16string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char16_t c : name) {
        if (c < 0x80) {
            char a = static_cast<char>(c);
            out.push_back(a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a);
            continue;
        }
        switch (c) {
        // For example, "whıte" with a dotless i upper-cases to "WHITE" and so names white.
        case 0x0131:
            out += 'I';
            break; // dotless i
        case 0x017F:
            out += 'S';
            break; // long s
        case 0xFB00:
            out += "FF";
            break; // ligatures ff, fi, fl, ffi, ffl, st
        case 0xFB01:
            out += "FI";
            break;
        case 0xFB02:
            out += "FL";
            break;
        case 0xFB03:
            out += "FFI";
            break;
        case 0xFB04:
            out += "FFL";
            break;
        case 0xFB05:
        case 0xFB06:
            out += "ST";
            break;
        default:
            // A null result makes parseColorName report no colour.
            return std::nullopt;
        }
    }
    return out;
}

// The value of each ASCII character as a hex digit, 16 for any other.
constexpr std::array<std::uint8_t, 128> kHexDigits = [] {
    std::array<std::uint8_t, 128> table{};
    for (std::size_t c = 0; c < 128; ++c) {
        table[c] = c >= '0' && c <= '9'   ? static_cast<std::uint8_t>(c - '0')
                   : c >= 'A' && c <= 'F' ? static_cast<std::uint8_t>(c - 'A' + 10)
                   : c >= 'a' && c <= 'f' ? static_cast<std::uint8_t>(c - 'a' + 10)
                                          : 16;
    }
    return table;
}();

// Walks the tokens of a colour-code string. `onSwitch(name)` is called for a
// colour switch, `onDraw(piece)` for every piece that is drawn.
template <class OnSwitch, class OnDraw>
std::size_t walkTokens(std::u16string_view text, OnSwitch&& onSwitch, OnDraw&& onDraw,
                       bool complete = true) {
    const std::size_t n = text.size();
    // Returns the index of the next "$", or n if there is none.
    auto runEnd = [&](std::size_t from) {
        std::size_t to = from;
        while (to < n && text[to] != kDelim) {
            ++to;
        }
        return to;
    };
    std::size_t i = 0;
    while (i < n) {
        // Plain text up to the next "$" is drawn as one piece.
        if (text[i] != kDelim) {
            const std::size_t end = runEnd(i);
            onDraw(text.substr(i, end - i));
            i = end;
            continue;
        }
        const std::size_t next = i + 1;
        if (next >= n && !complete) {
            // For example, the part "ab$" returns 2 after drawing "ab", and the caller puts the
            // "$" in front of the next part.
            return i; // a final "$" may begin "$$" or a switch
        }
        if (next >= n || text[next] == kDelim) {
            // A final "$", or "$$": one literal dollar sign.
            onDraw(text.substr(i, 1));
            // "$$" consumes two units but draws only the first. A final "$" in complete text is
            // drawn on its own and ends the walk.
            i = next >= n ? next : next + 1;
            continue;
        }
        // "$" name: a colour switch; the closing "$", if any, goes with it.
        const std::size_t end = runEnd(next);
        // The name cannot be empty here, because a "$" right after the opening one was taken as
        // "$$" above.
        if (end >= n && !complete) {
            return i; // the name may go on
        }
        onSwitch(text.substr(next, end - next));
        // In complete text an unclosed switch still applies: "a$red" draws "a", switches to "red"
        // and returns 5.
        i = end < n ? end + 1 : end;
    }
    return i;
}

} // namespace

std::optional<Color> ColorString::parseColorName(const std::u16string& name) {
    const std::optional<std::string> upper = asciiUpper(name);
    // "DEFAULT" gives no colour, so callers fall back to their own default.
    if (!upper || *upper == "DEFAULT") {
        return std::nullopt;
    }
    for (const NamedColor& named : kNamedColors) {
        if (named.name == *upper) {
            return named.color;
        }
    }
    if (const std::optional<std::int32_t> value =
            NumberText::parseInt32(std::string_view(*upper), 16)) {
        return Color::fromRgb(static_cast<std::uint32_t>(*value) & 0xFFFFFFu);
    }
    return std::nullopt;
}

Color ColorString::getColor(const std::u16string& name, Color def) {
    return parseColorName(name).value_or(def);
}

std::int32_t ColorString::getColorStringLength(const std::u16string& text) {
    std::int32_t length = 0;
    walkTokens(
        text, [](std::u16string_view) {},
        [&](std::u16string_view piece) { length += static_cast<std::int32_t>(piece.size()); });
    return length;
}

void ColorString::drawColorString(DrawSurface& g, const TextMetrics& fm, Color def,
                                  const std::u16string& text, std::int32_t x, std::int32_t y,
                                  bool inverted) {
    // A switch naming no colour falls back to def through getColor.
    g.setColor(invert(def, inverted));
    walkTokens(
        text,
        [&](std::u16string_view name) {
            g.setColor(invert(getColor(std::u16string(name), def), inverted));
        },
        [&](std::u16string_view piece) {
            const std::u16string s(piece);
            g.drawString(s, x, y);
            // Only x advances, by each piece's measured width, so the baseline y never changes.
            x += fm.stringWidth(s);
        });
}

std::vector<ColorString::Run> ColorString::readRuns(const std::u16string& text) {
    std::vector<Run> runs;
    forEachRun(text, [&](std::u16string_view piece, const std::optional<Color>& color) {
        runs.push_back(Run{std::u16string(piece), color});
    });
    return runs;
}

std::u16string ColorString::plainText(std::u16string_view text) {
    std::u16string plain;
    forEachRun(text,
               [&](std::u16string_view piece, const std::optional<Color>&) { plain += piece; });
    return plain;
}

void ColorString::forEachRun(std::u16string_view text, const PieceVisitor& onPiece) {
    std::optional<Color> current;
    // An empty current colour means the default colour. Passing last as true makes every token get
    // read.
    forEachRunOfPart(text, true, current, onPiece);
}

std::size_t ColorString::forEachRunOfPart(std::u16string_view part, bool last,
                                          std::optional<Color>& current,
                                          const PieceVisitor& onPiece) {
    return walkTokens(
        part,
        [&](std::u16string_view name) {
            // Six hex digits, the form every render writes, read directly:
            // no colour name has that form, so parseColorName agrees.
            std::uint32_t value = 0;
            // Only exactly six units qualify. A unit that is not a hex digit maps to 16, whose bit
            // 4 makes bad nonzero and ends the loop. For example, "00ff80" gives 0x00FF80.
            std::uint32_t bad = name.size() == 6 ? 0 : 1;
            for (std::size_t k = 0; bad == 0 && k < 6; ++k) {
                const std::uint8_t digit = name[k] < 128 ? kHexDigits[name[k]] : 16;
                bad |= digit >> 4;
                value = (value << 4) | (digit & 0xFu);
            }
            current = bad == 0 ? std::optional<Color>(Color::fromRgb(value))
                               : parseColorName(std::u16string(name));
        },
        [&](std::u16string_view piece) { onPiece(piece, current); }, last);
}

std::u16string ColorString::col2Str(Color color) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::uint32_t v = color.rgb();
    std::u16string hex;
    // Digits are prepended until v reaches zero. The do-while keeps at least one digit, so a zero
    // value becomes "$0$".
    do {
        hex.insert(hex.begin(), kDigits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    return delimChar + hex + delimChar;
}

Color ColorString::invert(Color color) {
    // Each channel is mirrored around 255, so black becomes white.
    return Color(255 - color.red, 255 - color.green, 255 - color.blue);
}

Color ColorString::invert(Color color, bool flag) {
    return flag ? invert(color) : color;
}
