/*
 * Checks a UTF-8 line once, keeps it beside an ISO 8859-1 copy made up front, and answers each
 * text target from one of the two.
 */
#include "SelectionText.h"

#include "Utf8.h"

#include <utility>

SelectionText::SelectionText(std::string utf8, std::string latin1, bool lossless)
    : text(std::move(utf8)), latin1(std::move(latin1)), latin1Lossless(lossless) {}

std::optional<SelectionText> SelectionText::fromUtf8(std::string text) {
    if (text.size() > MAX_BYTES) {
        return std::nullopt;
    }
    const std::optional<std::u16string> units = Utf8::decode(text);
    if (!units) {
        return std::nullopt;
    }
    std::string latin1;
    bool lossless = true;
    // Each UTF-16 unit up to 0xFF is the same Latin-1 byte, e.g. é (0xE9) stays the single byte
    // 0xE9.
    for (std::size_t i = 0; i < units->size(); ++i) {
        const char16_t u = (*units)[i];
        if (u <= 0xFF) {
            latin1.push_back(static_cast<char>(u));
            continue;
        }
        // A character beyond ISO 8859-1; a surrogate pair is one character.
        latin1.push_back('?');
        lossless = false;
        // The i + 1 check keeps a high surrogate at the very end from stepping past the units.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units->size()) {
            ++i;
        }
    }
    return SelectionText(std::move(text), std::move(latin1), lossless);
}

std::optional<SelectionText::Answer> SelectionText::convert(std::string_view target) const {
    if (target == "UTF8_STRING" || target == "text/plain;charset=utf-8") {
        return Answer{std::string(target), text};
    }
    // TEXT takes the Latin-1 bytes only when nothing was replaced; otherwise the next check
    // answers it as UTF8_STRING.
    if (target == "STRING" || (target == "TEXT" && latin1Lossless)) {
        return Answer{"STRING", latin1};
    }
    if (target == "TEXT") {
        return Answer{"UTF8_STRING", text};
    }
    return std::nullopt;
}
