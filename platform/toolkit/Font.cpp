/*
 * Maps a font's name, ignoring ASCII case, to one of three faces, with sans-serif as the fallback,
 * and supplies the default font.
 */
#include "Font.h"

#include <algorithm>
#include <utility>

namespace {

// Only A to Z are folded; every other character passes unchanged.
std::u16string lower(std::u16string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    });
    return s;
}

} // namespace

Font::Font(std::u16string name, int style, int size)
    : name_(std::move(name)), style_(style), size_(size) {}

Font Font::defaultFont() {
    return Font(u"SansSerif", PLAIN, 12);
}

Font::Face Font::face() const {
    const std::u16string n = lower(name_);
    if (n == u"monospaced" || n == u"courier" || n == u"dialoginput") {
        return Face::Mono;
    }
    if (n == u"serif" || n == u"timesroman") {
        return Face::Serif;
    }
    return Face::Sans;
}
