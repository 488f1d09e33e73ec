/*
 * Turns a settings file's bytes into UTF-16 text and reports which encoding it chose. It checks
 * for a UTF-16 byte order mark first, then tries UTF-8, and falls back to Windows-1250, which
 * accepts every byte.
 */
#include "SettingsText.h"

#include "Utf8.h"
#include "Windows1250.h"

#include <optional>
#include <utility>

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The units of UTF-16 bytes (after the byte order mark), two bytes each in
// the given order, with what is not well-formed as U+FFFD.
std::u16string utf16(std::string_view bytes, bool bigEndian) {
    std::u16string text;
    text.reserve(bytes.size() / 2 + 1);
    const auto unitAt = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = unitAt(2 * i);
        // A high surrogate is kept only when a low surrogate directly follows it; the pair is
        // copied together and i skips the partner.
        if (isHighSurrogate(unit) && i + 1 < units && isLowSurrogate(unitAt(2 * i + 2))) {
            text += unit;
            text += unitAt(2 * ++i);
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            text += kReplacement;
        } else {
            text += unit;
        }
    }
    // With an odd byte count the loop never reads the last byte, since units is size / 2. That
    // byte becomes one trailing U+FFFD, so 5 bytes give two units and one U+FFFD.
    if (bytes.size() % 2 != 0) {
        text += kReplacement;
    }
    return text;
}

} // namespace

SettingsText::Decoded SettingsText::decode(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return {utf16(bytes.substr(2), false), Encoding::Utf16LittleEndian};
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return {utf16(bytes.substr(2), true), Encoding::Utf16BigEndian};
    }
    if (std::optional<std::u16string> text = Utf8::decode(bytes)) {
        if (!text->empty() && text->front() == u'\uFEFF') {
            text->erase(0, 1);
        }
        return {std::move(*text), Encoding::Utf8};
    }
    return {Windows1250::decode(bytes), Encoding::Windows1250};
}
