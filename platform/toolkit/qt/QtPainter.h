/*
 * Declares the Painter backend that forwards drawing calls to a QPainter.
 */
#pragma once

#include "Painter.h"

class QPainter;

// Drawing through a QPainter, without anti-aliasing.
class QtPainter final : public Painter {
public:
    explicit QtPainter(QPainter& painter);

    void translate(int dx, int dy) override;
    void setFont(const Font& font) override;
    void fillRect(int x, int y, int width, int height, Color c) override;
    void drawText(const std::u16string& text, int x, int baselineY, Color c) override;
    void drawPicture(const Picture& picture, int x, int y) override;

private:
    // Borrowed, not owned: a QtPainter must not outlive the QPainter it was given.
    QPainter& painter_;
};
