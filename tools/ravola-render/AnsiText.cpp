#include "AnsiText.h"

#include "ColorString.h"
#include "Utf8.h"

#include <array>
#include <optional>

namespace {

// The decimal digits of 0 to 255, for writing channels quickly.
struct Decimal {
    std::array<char, 3> digits;
    std::size_t size;
};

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

void appendChannel(std::uint8_t value, std::string& out) {
    const Decimal& d = kDecimals[value];
    out.append(d.digits.data(), d.size);
}

bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// UTF-8 of a drawn piece; control characters of the text must not steer the
// terminal, so each shows as U+FFFD.
void appendPiece(std::u16string_view piece, std::string& out) {
    const std::size_t used = out.size();
    out.resize(used + 3 * piece.size());
    char* cursor = out.data() + used;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (isControl(piece[i])) {
            cursor = Utf8::encodeTo(piece.substr(begin, i - begin), cursor);
            for (const char byte : {'\xEF', '\xBF', '\xBD'}) {
                *cursor++ = byte;
            }
            begin = i + 1;
        }
    }
    cursor = Utf8::encodeTo(piece.substr(begin), cursor);
    out.resize(static_cast<std::size_t>(cursor - out.data()));
}

} // namespace

void AnsiText::append(std::u16string_view colorCodeString, std::string& out) {
    std::optional<Color> current; // the terminal starts in its default colour
    ColorString::forEachRun(colorCodeString,
                            [&](std::u16string_view piece, const std::optional<Color>& color) {
                                if (color != current) {
                                    if (color) {
                                        out += "\x1b[38;2;";
                                        appendChannel(color->red, out);
                                        out += ';';
                                        appendChannel(color->green, out);
                                        out += ';';
                                        appendChannel(color->blue, out);
                                        out += 'm';
                                    } else {
                                        out += "\x1b[39m";
                                    }
                                    current = color;
                                }
                                appendPiece(piece, out);
                            });
    out += "\x1b[0m";
}
