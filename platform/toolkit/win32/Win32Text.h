#pragma once

// toWide and fromWide: the toolkit's UTF-16 text as the Windows API's wide text.
#include "WideText.h"

#include <string>
#include <string_view>

// Line ends as a multi-line edit control keeps them (CR LF) and as the
// toolkit's texts have them (LF).
inline std::u16string toControlLines(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) {
            out += u'\r';
        }
        out += text[i];
    }
    return out;
}

inline std::u16string fromControlLines(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        }
        out += text[i];
    }
    return out;
}
