#include "Toolkit.h"

#include "Image.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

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

void Toolkit::setClipboardText(const std::u16string& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(QString::fromStdU16String(text), QClipboard::Clipboard);
    }
}

std::u16string Toolkit::getClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->text(QClipboard::Clipboard).toStdU16String()
                                : std::u16string();
}

void Toolkit::exit(int status) {
    QCoreApplication::exit(status);
}
