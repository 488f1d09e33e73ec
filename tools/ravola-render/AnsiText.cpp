/*
 * Turns colour-code strings into terminal bytes. ColorString::forEachRunOfPart splits the text
 * into runs with their colours, and writePart writes an SGR sequence only when a run's colour
 * differs from shown_, then the run through putPiece. writeTo does a whole string with a fresh
 * writer. appendPart keeps in unread_ what the reader could not use yet and puts it before the
 * next part. The helpers write into raw buffers sized by room and return the new end.
 */
#include "AnsiText.h"

#include "ColorString.h"
#include "Utf8.h"

#include <array>
#include <cstring>
#include <optional>

namespace {

// The decimal digits of 0 to 255, for writing channels quickly.
struct Decimal {
    std::array<char, 3> digits;
    std::size_t size;
};

// Built at compile time, for example 7 as "7" of size 1, 42 as "42" of size 2, and 255 as "255" of
// size 3.
constexpr std::array<Decimal, 256> kDecimals = [] {
    std::array<Decimal, 256> table{};
    for (std::size_t v = 0; v < 256; ++v) {
        Decimal& d = table[v];
        if (v >= 100) {
            d = {{static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                  static_cast<char>('0' + v % 10)},
                 3};
        } else if (v >= 10) {
            d = {{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10), 0}, 2};
        } else {
            d = {{static_cast<char>('0' + v), 0, 0}, 1};
        }
    }
    return table;
}();

char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* putChannel(char* out, std::uint8_t value) {
    const Decimal& d = kDecimals[value];
    std::memcpy(out, d.digits.data(), 3); // the room is there; only `size` count
    return out + d.size;
}

bool isControl(char16_t c) {
    // C0 controls, DEL and C1 controls; surrogates and every other unit pass unchanged.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// UTF-8 of a drawn piece; control characters of the text must not steer the
// terminal, so each shows as U+FFFD.
char* putPiece(char* out, std::u16string_view piece) {
    // `begin` marks the first unit not yet written. Each control writes the text before it, then
    // U+FFFD.
    std::size_t begin = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (isControl(piece[i])) {
            out = Utf8::encodeTo(piece.substr(begin, i - begin), out);
            out = put(out, "\xEF\xBF\xBD");
            begin = i + 1;
        }
    }
    // For "a\x07b", "a" and U+FFFD are written at the control, and the tail "b" is one ASCII unit
    // copied directly.
    if (piece.size() - begin == 1 && piece[begin] < 0x80) {
        *out++ = static_cast<char>(piece[begin]); // the common one-letter piece
        return out;
    }
    return Utf8::encodeTo(piece.substr(begin), out);
}

} // namespace

char* AnsiText::writeTo(std::u16string_view colorCodeString, char* out) {
    AnsiText whole;
    std::size_t read = 0;
    return whole.writePart(colorCodeString, true, out, read);
}

void AnsiText::appendPart(std::u16string_view part, bool last, std::string& out) {
    unread_ += part;
    std::u16string_view ready = unread_;
    // Only a trailing high surrogate waits, and only for a part that is not the last.
    if (!last && !ready.empty() && ready.back() >= 0xD800 && ready.back() <= 0xDBFF) {
        ready.remove_suffix(1); // the first half of a pair waits for its second
    }
    const std::size_t used = out.size();
    out.resize(used + room(ready.size()));
    std::size_t read = 0;
    char* const end = writePart(ready, last, out.data() + used, read);
    out.resize(static_cast<std::size_t>(end - out.data()));
    // `read` counts the units the reader used; the rest, and any surrogate held back, begin the
    // next part.
    unread_.erase(0, read);
}

char* AnsiText::writePart(std::u16string_view part, bool last, char* out, std::size_t& read) {
    read = ColorString::forEachRunOfPart(
        part, last, reading_, [&](std::u16string_view piece, const std::optional<Color>& color) {
            // Optionals are compared, so runs of the same colour write nothing between them. For
            // example, (255,128,0) gives "\x1b[38;2;255;128;0m".
            if (color != shown_) {
                if (color) {
                    out = put(out, "\x1b[38;2;");
                    out = putChannel(out, color->red);
                    *out++ = ';';
                    out = putChannel(out, color->green);
                    *out++ = ';';
                    out = putChannel(out, color->blue);
                    *out++ = 'm';
                } else {
                    out = put(out, "\x1b[39m");
                }
                shown_ = color;
            }
            out = putPiece(out, piece);
        });
    return last ? put(out, "\x1b[0m") : out;
}
