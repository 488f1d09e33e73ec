/*
 * Paints on a device context that it does not own, shifting every position by an origin that
 * translate adds up. The constructor sets transparent text backgrounds and baseline-left alignment
 * once. setFont selects the cached font handle and keeps that font's measurements, which drawText
 * uses to place each character. The font that was in the context before the first setFont is
 * remembered, and the destructor puts it back.
 */
#include "GdiPainter.h"

#include "GdiFontCache.h"
#include "GdiFontFacts.h"
#include "WicPicture.h"
#include "Win32Text.h"

GdiPainter::GdiPainter(HDC dc, GdiFontCache& fonts) : dc_(dc), fonts_(fonts) {
    SetBkMode(dc_, TRANSPARENT);
    // With TA_BASELINE, drawText's y is the baseline; TA_NOUPDATECP leaves the context's current
    // position where it is.
    SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    setFont(Font::defaultFont());
}

GdiPainter::~GdiPainter() {
    if (previousFont_ != nullptr) {
        SelectObject(dc_, previousFont_);
    }
}

void GdiPainter::translate(int dx, int dy) {
    originX_ += dx;
    originY_ += dy;
}

void GdiPainter::setFont(const Font& font) {
    const HGDIOBJ before = SelectObject(dc_, fonts_.handle(font));
    // Only the first swap gives back the context's own font; every later one gives back a font
    // from the cache.
    if (previousFont_ == nullptr) {
        previousFont_ = before;
    }
    facts_ = fonts_.facts(font);
}

void GdiPainter::fillRect(int x, int y, int width, int height, Color c) {
    if (width <= 0 || height <= 0) {
        return;
    }
    // A RECT's right and bottom are exclusive: x 2 and width 3 fill columns 2, 3 and 4.
    const RECT area{originX_ + x, originY_ + y, originX_ + x + width, originY_ + y + height};
    SetDCBrushColor(dc_, RGB(c.red, c.green, c.blue));
    // The DC_BRUSH stock brush paints in the colour set just above, so no brush is made or
    // deleted.
    FillRect(dc_, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiPainter::drawText(const std::u16string& text, int x, int baselineY, Color c) {
    if (text.empty()) {
        return;
    }
    // Each character at the advance that measuring gave, so a drawn string
    // is exactly as wide as FontMetrics said.
    std::vector<INT> steps = facts_->advances(text);
    const std::wstring wide = toWide(text);
    SetTextColor(dc_, RGB(c.red, c.green, c.blue));
    ExtTextOutW(dc_, originX_ + x, originY_ + baselineY, 0, nullptr, wide.c_str(),
                static_cast<UINT>(wide.size()), steps.data());
}

void GdiPainter::drawPicture(const Picture& picture, int x, int y) {
    // Pictures of this backend are all WicPictures.
    static_cast<const WicPicture&>(picture).drawAt(dc_, originX_ + x, originY_ + y);
}
