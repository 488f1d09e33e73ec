#pragma once

#include "Painter.h"

#include "WindowsHeaders.h"

#include <memory>

class GdiFontCache;
class GdiFontFacts;

// Drawing on a device context with GDI, in whole pixels: solid fills, text
// with the measured advances, pictures with their transparency.
class GdiPainter final : public Painter {
public:
    GdiPainter(HDC dc, GdiFontCache& fonts);
    ~GdiPainter() override;

    void translate(int dx, int dy) override;
    void setFont(const Font& font) override;
    void fillRect(int x, int y, int width, int height, Color c) override;
    void drawText(const std::u16string& text, int x, int baselineY, Color c) override;
    void drawPicture(const Picture& picture, int x, int y) override;

private:
    HDC dc_;
    GdiFontCache& fonts_;
    HGDIOBJ previousFont_ = nullptr;
    std::shared_ptr<const GdiFontFacts> facts_;
    int originX_ = 0;
    int originY_ = 0;
};
