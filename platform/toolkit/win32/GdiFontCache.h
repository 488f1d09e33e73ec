#pragma once

#include "Font.h"

#include "WindowsHeaders.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

class GdiFontFacts;

// The GDI fonts of the toolkit's logical fonts, made once each and kept
// until the backend goes: sans-serif faces as Arial, monospaced as Courier
// New, serif as Times New Roman, at their pixel size, never anti-aliased.
class GdiFontCache final {
public:
    GdiFontCache() = default;
    GdiFontCache(const GdiFontCache&) = delete;
    GdiFontCache& operator=(const GdiFontCache&) = delete;
    ~GdiFontCache();

    HFONT handle(const Font& font);
    std::shared_ptr<const GdiFontFacts> facts(const Font& font);

    // The font's description for CreateFontIndirectW.
    static LOGFONTW describe(const Font& font);

private:
    using Key = std::tuple<Font::Face, int, int>; // face, style, size
    static Key keyOf(const Font& font);

    std::map<Key, HFONT> handles_;
    std::map<Key, std::shared_ptr<const GdiFontFacts>> facts_;
};
