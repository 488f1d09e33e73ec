/*
 * Converts between UTF-8 bytes and UTF-16 code units. decode and encode size a string for the
 * worst case, let decodeTo and encodeTo write into it through a raw pointer, then trim it to the
 * returned end. Decoding rejects malformed input as a whole, while encoding turns a lone surrogate
 * into U+FFFD.
 */
#include "Utf8.h"

#include <cstdint>
#include <cstring>

std::optional<std::u16string> Utf8::decode(std::string_view bytes) {
    // One unit per byte is always enough: sequences of one to three bytes give one unit, and four
    // bytes give two.
    std::u16string out(bytes.size(), u'\0');
    const char16_t* end = decodeTo(bytes, out.data());
    if (end == nullptr) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

std::string Utf8::encode(std::u16string_view text) {
    // Three bytes per unit is the most: a surrogate pair of two units takes four bytes, and a lone
    // surrogate becomes the three bytes of U+FFFD.
    std::string out(3 * text.size(), '\0');
    const char* end = encodeTo(text, out.data());
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

char16_t* Utf8::decodeTo(std::string_view bytes, char16_t* out) {
    const std::size_t n = bytes.size();
    const char* data = bytes.data();
    std::size_t i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time while there are any.
        if (n - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            // The test looks only at the top bit of each byte, so it holds whatever the machine's
            // byte order.
            if ((word & 0x8080808080808080ull) == 0) {
                for (int k = 0; k < 8; ++k) {
                    out[k] = static_cast<unsigned char>(data[i + static_cast<std::size_t>(k)]);
                }
                out += 8;
                i += 8;
                continue;
            }
        }
        const auto b0 = static_cast<unsigned char>(data[i]);
        if (b0 < 0x80) {
            *out++ = static_cast<char16_t>(b0);
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t cp;
        std::uint32_t minimum;
        if ((b0 & 0xE0) == 0xC0) {
            length = 2, cp = b0 & 0x1F, minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            length = 3, cp = b0 & 0x0F, minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            length = 4, cp = b0 & 0x07, minimum = 0x10000;
        } else {
            // A continuation byte (10xxxxxx) or a byte from 0xF8 up cannot start a sequence; units
            // already written stay in the buffer, and decode drops them.
            return nullptr;
        }
        if (n - i < length) {
            return nullptr;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(data[i + k]);
            if ((b & 0xC0) != 0x80) {
                return nullptr;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        // Rejects overlong forms such as C0 80 for U+0000, values past U+10FFFF and encoded
        // surrogates.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return nullptr;
        }
        // For example F0 9F 98 80 gives 0x1F600; minus 0x10000 that is 0xF600, split into 0xD83D
        // and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(cp);
        }
        i += length;
    }
    return out;
}

char* Utf8::encodeTo(std::u16string_view text, char* out) {
    const std::size_t n = text.size();
    const char16_t* data = text.data();
    for (std::size_t i = 0; i < n; ++i) {
        // Four ASCII units at a time while there are any.
        if (n - i >= 4) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            // Each 16-bit lane must be below 0x80; all lanes are masked alike, so byte order does
            // not matter.
            if ((word & 0xFF80FF80FF80FF80ull) == 0) {
                for (int k = 0; k < 4; ++k) {
                    out[k] = static_cast<char>(data[i + static_cast<std::size_t>(k)]);
                }
                out += 4;
                // Three here and one from the loop's own step.
                i += 3;
                continue;
            }
        }
        std::uint32_t cp = data[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && data[i + 1] >= 0xDC00 &&
            data[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (data[i + 1] - 0xDC00u);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            *out++ = static_cast<char>(cp);
        } else if (cp < 0x800) {
            *out++ = static_cast<char>(0xC0 | (cp >> 6));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (cp >> 12));
            *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (cp >> 18));
            *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}
