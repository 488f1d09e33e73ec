/*
 * Caches one GDI font handle, and the GdiFontFacts made from it, for each combination of face,
 * bold, italic and size, and creates each on first request. describe builds the LOGFONTW that
 * handle creates, and facts builds on handle.
 */
#include "GdiFontCache.h"

#include "GdiFontFacts.h"

#include <cwchar>

GdiFontCache::~GdiFontCache() {
    // The facts go first, while the handles they were made from still exist.
    facts_.clear();
    for (const auto& [key, font] : handles_) {
        DeleteObject(font);
    }
}

GdiFontCache::Key GdiFontCache::keyOf(const Font& font) {
    // Other style bits are masked out, so fonts that differ only in them share a handle.
    return {font.face(), font.getStyle() & (Font::BOLD | Font::ITALIC), font.getSize()};
}

LOGFONTW GdiFontCache::describe(const Font& font) {
    LOGFONTW f{};
    // A negative height asks for the character height in pixels, as the
    // toolkit's sizes are.
    f.lfHeight = -(font.getSize() > 0 ? font.getSize() : 1);
    f.lfWeight = font.isBold() ? FW_BOLD : FW_NORMAL;
    f.lfItalic = font.isItalic() ? TRUE : FALSE;
    f.lfCharSet = DEFAULT_CHARSET;
    f.lfOutPrecision = OUT_TT_PRECIS;
    f.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    f.lfQuality = NONANTIALIASED_QUALITY;
    const wchar_t* family = L"Arial";
    f.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    if (font.face() == Font::Face::Mono) {
        family = L"Courier New";
        f.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    } else if (font.face() == Font::Face::Serif) {
        family = L"Times New Roman";
        f.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    }
    // Copying at most LF_FACESIZE - 1 characters keeps the zero that f{} put in the last place.
    std::wcsncpy(f.lfFaceName, family, LF_FACESIZE - 1);
    return f;
}

HFONT GdiFontCache::handle(const Font& font) {
    const Key key = keyOf(font);
    const auto it = handles_.find(key);
    if (it != handles_.end()) {
        return it->second;
    }
    const LOGFONTW description = describe(font);
    HFONT made = CreateFontIndirectW(&description);
    // A font GDI refuses becomes the stock GUI font, which is also stored under the key, so the
    // creation is not retried.
    if (made == nullptr) {
        made = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    handles_.emplace(key, made);
    return made;
}

std::shared_ptr<const GdiFontFacts> GdiFontCache::facts(const Font& font) {
    const Key key = keyOf(font);
    const auto it = facts_.find(key);
    if (it != facts_.end()) {
        return it->second;
    }
    auto made = std::make_shared<const GdiFontFacts>(handle(font));
    facts_.emplace(key, made);
    return made;
}
