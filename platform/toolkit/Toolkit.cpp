#include "Toolkit.h"

#include "DetachedProcess.h"
#include "Image.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <chrono>
#include <iostream>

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

void Toolkit::keepClipboardAfterExit(const std::filesystem::path& keeper) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr || !clipboard->ownsClipboard()) {
        return;
    }
    const std::string program = QCoreApplication::applicationName().toStdString();
    if (keeper.empty()) {
        std::cerr << program << ": the clipboard ends with the program: its keeper is missing\n";
        return;
    }
    const QByteArray text = clipboard->text(QClipboard::Clipboard).toUtf8();
    // The keeper answers within milliseconds; the limit only guards against
    // one that hangs (the window is already gone by then).
    const std::optional<std::string> answer = DetachedProcess::start(
        keeper.string(), std::string_view(text.data(), static_cast<std::size_t>(text.size())),
        std::chrono::seconds(3));
    if (answer != "held\n" && answer != "manager\n") {
        std::cerr << program
                  << ": the clipboard may end with the program: " << keeper.filename().string()
                  << " did not take it\n";
    }
}

void Toolkit::exit(int status) {
    QCoreApplication::exit(status);
}
