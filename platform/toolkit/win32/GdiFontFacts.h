#pragma once

#include "FontFacts.h"

#include "WindowsHeaders.h"

#include <string>
#include <unordered_map>
#include <vector>

// A font's measurements, as GDI lays the font out. Drawing uses the
// advances measured here (GdiPainter passes them to ExtTextOutW), so what is
// measured is what is drawn. The fonts are drawn without antialiasing, and a
// character's advance is that of its monochrome glyph: the hinted width,
// which the Qt backend's fonts (also unsmoothed, fully hinted) use too, so
// that a text is as wide and its letters stand where they stand there.
class GdiFontFacts final : public FontFacts {
public:
    // Measures `font` (not owned; it outlives this) on a device context of
    // its own.
    explicit GdiFontFacts(HFONT font);
    ~GdiFontFacts() override;

    int stringWidth(const std::u16string& text) const override;
    int charWidth(char16_t c) const override;
    int height() const override { return metrics_.tmHeight + metrics_.tmExternalLeading; }
    int ascent() const override { return metrics_.tmAscent; }
    int descent() const override { return metrics_.tmDescent; }
    int leading() const override { return metrics_.tmExternalLeading; }

    // The advance of each UTF-16 code unit of `text`, in pixels.
    std::vector<INT> advances(const std::u16string& text) const;
    // How many code units of `text` fit into `width` pixels, as the
    // system's EDIT control measures them.
    int fitting(const std::u16string& text, int width) const;
    // The height of a line in a multi-line edit control.
    int lineHeight() const { return metrics_.tmHeight; }

private:
    // The advance of one character's monochrome glyph, or -1 when GDI has
    // no outline for it.
    int glyphAdvance(char16_t c) const;

    HDC dc_;
    HGDIOBJ previous_;
    TEXTMETRICW metrics_{};
    mutable std::unordered_map<char16_t, int> glyphAdvances_;
};
