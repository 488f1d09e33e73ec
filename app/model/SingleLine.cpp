/*
 * Replaces each line break with one space, and a CR directly followed by LF counts as one break.
 * So "a\r\nb" becomes "a b", while "a\n\nb" becomes "a  b" with two spaces.
 */
#include "SingleLine.h"

bool SingleLine::isBreak(char16_t c) {
    switch (c) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

std::u16string SingleLine::flatten(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isBreak(text[i])) {
            out += text[i];
            continue;
        }
        out += u' ';
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i; // CR LF is one break
        }
    }
    return out;
}
