#include "GdiFontFacts.h"

#include "Win32Text.h"

#include <numeric>

GdiFontFacts::GdiFontFacts(HFONT font)
    : dc_(CreateCompatibleDC(nullptr)), previous_(SelectObject(dc_, font)) {
    GetTextMetricsW(dc_, &metrics_);
}

GdiFontFacts::~GdiFontFacts() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
}

std::vector<INT> GdiFontFacts::advances(const std::u16string& text) const {
    std::vector<INT> result(text.size(), 0);
    if (text.empty()) {
        return result;
    }
    // The extents of each prefix; their steps are the advances where a
    // glyph's own advance is unknown (a surrogate half, for one).
    const std::wstring wide = toWide(text);
    std::vector<INT> extents(text.size(), 0);
    SIZE total{};
    if (!GetTextExtentExPointW(dc_, wide.c_str(), static_cast<int>(wide.size()), 0, nullptr,
                               extents.data(), &total)) {
        return result;
    }
    INT before = 0;
    for (std::size_t i = 0; i < extents.size(); ++i) {
        const int own = glyphAdvance(text[i]);
        result[i] = own >= 0 ? own : extents[i] - before;
        before = extents[i];
    }
    return result;
}

int GdiFontFacts::glyphAdvance(char16_t c) const {
    if (c >= 0xD800 && c <= 0xDFFF) {
        return -1;
    }
    const auto known = glyphAdvances_.find(c);
    if (known != glyphAdvances_.end()) {
        return known->second;
    }
    // The bitmap's metrics: the outline's metrics give the unhinted
    // advance, which can be a pixel off the drawn glyph's.
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS glyph{};
    const DWORD size = GetGlyphOutlineW(dc_, c, GGO_BITMAP, &glyph, 0, nullptr, &identity);
    const int advance = size == GDI_ERROR ? -1 : glyph.gmCellIncX;
    glyphAdvances_.emplace(c, advance);
    return advance;
}

int GdiFontFacts::stringWidth(const std::u16string& text) const {
    const std::vector<INT> steps = advances(text);
    return std::accumulate(steps.begin(), steps.end(), 0);
}

int GdiFontFacts::charWidth(char16_t c) const {
    return stringWidth(std::u16string(1, c));
}

int GdiFontFacts::fitting(const std::u16string& text, int width) const {
    if (text.empty()) {
        return 0;
    }
    // By the system's own measure, which its EDIT control wraps by, not by
    // the glyph advances that this backend's drawing uses.
    const std::wstring wide = toWide(text);
    INT fit = 0;
    SIZE total{};
    if (!GetTextExtentExPointW(dc_, wide.c_str(), static_cast<int>(wide.size()), width, &fit,
                               nullptr, &total)) {
        return static_cast<int>(text.size());
    }
    return fit;
}
