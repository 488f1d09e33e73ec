#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Conversions between UTF-8 bytes and UTF-16 text, with one rule for what is
// not well-formed: a surrogate without its partner encodes as U+FFFD, and a
// lenient decoding turns each byte that starts no well-formed sequence into
// U+FFFD (the strict one refuses the text). Well-formed means no overlong
// forms, no encoded surrogates and nothing above U+10FFFF.
class Utf8 final {
public:
    Utf8() = delete;

    // The text of well-formed UTF-8, or nothing.
    static std::optional<std::u16string> decode(std::string_view bytes);

    // The text of any bytes: each well-formed character as it is, each other
    // byte as U+FFFD.
    static std::u16string decodeLenient(std::string_view bytes);

    // decodeLenient onto the end of `text`.
    static void appendLenient(std::string_view bytes, std::u16string& text);

    // UTF-8 of the text; a surrogate without its partner becomes U+FFFD.
    static std::string encode(std::u16string_view text);

    // decode into `out`, which has room for bytes.size() units: the end of
    // what was written, or nullptr when the bytes are not well-formed.
    static char16_t* decodeTo(std::string_view bytes, char16_t* out);

    // Where `bytes` can be cut without splitting a character: before a last
    // sequence that its lead byte says is unfinished, else at the end.
    static std::size_t characterBoundary(std::string_view bytes);

    // The number of UTF-16 units of well-formed UTF-8, or nothing.
    static std::optional<std::uint64_t> utf16Length(std::string_view bytes);

    // encode into `out`, which has room for 3 * text.size() bytes; returns the
    // end of what was written.
    static char* encodeTo(std::u16string_view text, char* out);

    // Shorthand for string literals and tests.
    static std::u16string fromUtf8(std::string_view bytes) { return decode(bytes).value_or(u""); }
};
