/*
 * Adapts the toolkit's Painter calls onto a borrowed QPainter, turning off every smoothing hint at
 * construction so shapes, text and images stay pixel-exact. Fonts and colours go through the
 * shared conversion helpers.
 */
#include "QtPainter.h"

#include "QtColors.h"
#include "QtFonts.h"
#include "QtPicture.h"

#include <QPainter>
#include <QString>

QtPainter::QtPainter(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void QtPainter::translate(int dx, int dy) {
    painter_.translate(dx, dy);
}

void QtPainter::setFont(const Font& font) {
    painter_.setFont(toQFont(font));
}

void QtPainter::fillRect(int x, int y, int width, int height, Color c) {
    painter_.fillRect(x, y, width, height, toQColor(c));
}

void QtPainter::drawText(const std::u16string& text, int x, int baselineY, Color c) {
    painter_.setPen(toQColor(c));
    // x and baselineY mark the start of the baseline, not the top-left corner of the text.
    painter_.drawText(x, baselineY, QString::fromStdU16String(text));
}

void QtPainter::drawPicture(const Picture& picture, int x, int y) {
    // Pictures of this backend are all QtPictures.
    const QImage& frame = static_cast<const QtPicture&>(picture).frame();
    // A picture without pixels draws nothing.
    if (!frame.isNull()) {
        painter_.drawImage(x, y, frame);
    }
}
