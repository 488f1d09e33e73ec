#include "Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kBlock = 16;

// A well-formed sequence of two to four bytes: its code point and length.
struct Sequence {
    std::uint32_t cp;
    std::size_t length; // 0 when the bytes start no well-formed sequence
};

// The sequence that starts at data[0], of the `available` bytes: never an
// overlong form, an encoded surrogate or a code point above U+10FFFF.
Sequence sequenceAt(const char* data, std::size_t available) {
    const auto b0 = static_cast<unsigned char>(data[0]);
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
        return {0, 0};
    }
    if (available < length) {
        return {0, 0};
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(data[k]);
        if ((b & 0xC0) != 0x80) {
            return {0, 0};
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return {0, 0};
    }
    return {cp, length};
}

// Walks well-formed UTF-8, handing each UTF-16 unit to `sink.put`, and
// returns how many bytes it took: all of them, or those before the first
// sequence that is not well-formed. ASCII goes sixteen bytes at a time
// through `sink.putBlock` while whole blocks of it come; after a block that is
// not all ASCII the next sixteen bytes go one by one, so text dense with
// accents does not pay for a block test on every character. The sink works on
// a local copy (kept in registers: a char read may alias any memory) that is
// handed back at the end.
template <class Sink> std::size_t decodeWith(std::string_view bytes, Sink& result) {
    Sink sink = result;
    auto put = [&sink](char16_t unit) { sink.put(unit); };
    auto putBlock = [&sink](const char* block) { sink.putBlock(block); };
    const std::size_t n = bytes.size();
    const char* data = bytes.data();
    std::size_t i = 0;
    std::size_t singlyUntil = 0;
    while (i < n) {
        if (i >= singlyUntil && n - i >= kBlock) {
            std::uint64_t words[2];
            std::memcpy(words, data + i, kBlock);
            if (((words[0] | words[1]) & 0x8080808080808080ull) == 0) {
                putBlock(data + i);
                i += kBlock;
                continue;
            }
            singlyUntil = i + kBlock;
        }
        const auto b0 = static_cast<unsigned char>(data[i]);
        if (b0 < 0x80) {
            put(static_cast<char16_t>(b0));
            ++i;
            continue;
        }
        if ((b0 & 0xE0) == 0xC0 && n - i >= 2) {
            // Two bytes, the common case of accented letters.
            const auto b1 = static_cast<unsigned char>(data[i + 1]);
            if ((b1 & 0xC0) != 0x80 || b0 < 0xC2) {
                break; // not a continuation, or overlong
            }
            put(static_cast<char16_t>(((b0 & 0x1F) << 6) | (b1 & 0x3F)));
            i += 2;
            continue;
        }
        Sequence sequence = sequenceAt(data + i, n - i);
        if (sequence.length == 0) {
            break;
        }
        if (sequence.cp >= 0x10000) {
            sequence.cp -= 0x10000;
            put(static_cast<char16_t>(0xD800 + (sequence.cp >> 10)));
            put(static_cast<char16_t>(0xDC00 + (sequence.cp & 0x3FF)));
        } else {
            put(static_cast<char16_t>(sequence.cp));
        }
        i += sequence.length;
    }
    result = sink;
    return i;
}

struct UnitWriter {
    char16_t* out;
    void put(char16_t unit) { *out++ = unit; }
    void putBlock(const char* block) {
        // Through local arrays, so the widening is vectorized.
        unsigned char narrow[kBlock];
        std::memcpy(narrow, block, kBlock);
        char16_t wide[kBlock];
        for (std::size_t k = 0; k < kBlock; ++k) {
            wide[k] = narrow[k];
        }
        std::memcpy(out, wide, sizeof wide);
        out += kBlock;
    }
};

struct UnitCounter {
    std::uint64_t units;
    void put(char16_t) { ++units; }
    void putBlock(const char*) { units += kBlock; }
};

// How many of the sixteen units are ASCII before the first that is not.
std::size_t asciiUnits(const char16_t* units) {
    constexpr std::uint64_t kHigh = 0xFF80FF80FF80FF80ull;
    std::uint64_t words[4];
    std::memcpy(words, units, sizeof words);
    if (((words[0] | words[1] | words[2] | words[3]) & kHigh) == 0) {
        return kBlock;
    }
    if constexpr (std::endian::native == std::endian::little) {
        std::size_t w = 0;
        while ((words[w] & kHigh) == 0) {
            ++w;
        }
        return w * 4 + static_cast<std::size_t>(std::countr_zero(words[w] & kHigh)) / 16;
    } else {
        std::size_t k = 0;
        while (units[k] < 0x80) {
            ++k;
        }
        return k;
    }
}

} // namespace

std::optional<std::u16string> Utf8::decode(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    const char16_t* end = decodeTo(bytes, out.data());
    if (end == nullptr) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

std::u16string Utf8::decodeLenient(std::string_view bytes) {
    std::u16string text;
    appendLenient(bytes, text);
    return text;
}

void Utf8::appendLenient(std::string_view bytes, std::u16string& text) {
    // Every byte gives at most one unit (four bytes give two).
    const std::size_t start = text.size();
    text.resize(start + bytes.size());
    UnitWriter writer{text.data() + start};
    for (;;) {
        bytes.remove_prefix(decodeWith(bytes, writer));
        if (bytes.empty()) {
            break;
        }
        writer.put(u'\uFFFD');
        bytes.remove_prefix(1);
    }
    text.resize(static_cast<std::size_t>(writer.out - text.data()));
}

std::string Utf8::encode(std::u16string_view text) {
    std::string out(3 * text.size(), '\0');
    const char* end = encodeTo(text, out.data());
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

char16_t* Utf8::decodeTo(std::string_view bytes, char16_t* out) {
    UnitWriter writer{out};
    return decodeWith(bytes, writer) == bytes.size() ? writer.out : nullptr;
}

std::optional<std::uint64_t> Utf8::utf16Length(std::string_view bytes) {
    UnitCounter counter{0};
    if (decodeWith(bytes, counter) != bytes.size()) {
        return std::nullopt;
    }
    return counter.units;
}

std::size_t Utf8::characterBoundary(std::string_view bytes) {
    const std::size_t n = bytes.size();
    for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[n - back]);
        if ((byte & 0xC0) != 0x80) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? n - back : n;
        }
    }
    return n;
}

char* Utf8::encodeTo(std::u16string_view text, char* out) {
    const std::size_t n = text.size();
    const char16_t* data = text.data();
    for (std::size_t i = 0; i < n; ++i) {
        // Sixteen units at a time narrowed to bytes and written whole (the
        // room is there); the ASCII ones before the first other unit count.
        // Encoded renders are mostly ASCII codes with a letter here and there.
        if (n - i >= kBlock) {
            char16_t wide[kBlock];
            std::memcpy(wide, data + i, sizeof wide);
            char narrow[kBlock];
            for (std::size_t k = 0; k < kBlock; ++k) {
                narrow[k] = static_cast<char>(wide[k]);
            }
            std::memcpy(out, narrow, sizeof narrow);
            const std::size_t ascii = asciiUnits(wide);
            out += ascii;
            if (ascii == kBlock) {
                i += kBlock - 1;
                continue;
            }
            i += ascii;
        }
        std::uint32_t cp = data[i];
        if (cp < 0x80) {
            *out++ = static_cast<char>(cp);
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && data[i + 1] >= 0xDC00 &&
            data[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (data[i + 1] - 0xDC00u);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x800) {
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
