#include "Toolkit.h"

#include "Image.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

std::shared_ptr<Image> Toolkit::getImage(const std::u16string& fileName) {
    return Image::fromFile(fileName);
}

void Toolkit::sync() {
    QCoreApplication::processEvents();
}

Size Toolkit::getScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const QSize s = screen->size();
    return {s.width(), s.height()};
}
