#include "Toolkit.h"

#include "ClipboardHandOver.h"
#include "ClipboardOwnership.h"
#include "DetachedProcess.h"
#include "Image.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QString>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

// The line this program last put on the clipboard and, on X11, the follower
// of the clipboard's owner, started before the first copy.
struct OwnClipboard {
    std::optional<std::u16string> text;
    std::unique_ptr<ClipboardOwnership> ownership;
};

OwnClipboard& ownClipboard() {
    static OwnClipboard own;
    return own;
}

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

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
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return;
    }
    OwnClipboard& own = ownClipboard();
    if (!own.text && onX11()) {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        own.ownership = ClipboardOwnership::follow(x11 != nullptr ? x11->connection() : nullptr);
        if (own.ownership) {
            // Reports are read as they come, so they never pile up unread
            // over a long session of copies elsewhere.
            auto* reports =
                new QSocketNotifier(own.ownership->descriptor(), QSocketNotifier::Read, qApp);
            QObject::connect(reports, &QSocketNotifier::activated,
                             [] { ownClipboard().ownership->catchUp(); });
        }
    }
    clipboard->setText(QString::fromStdU16String(text), QClipboard::Clipboard);
    own.text = text;
}

std::u16string Toolkit::getClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->text(QClipboard::Clipboard).toStdU16String()
                                : std::u16string();
}

void Toolkit::keepClipboardAfterExit(const std::filesystem::path& keeper) {
    if (!onX11()) {
        return;
    }
    OwnClipboard& own = ownClipboard();
    if (!own.text) {
        return; // nothing copied
    }
    const std::string program = QCoreApplication::applicationName().toStdString();
    if (!own.ownership) {
        std::cerr << program << ": the clipboard ends with the program: "
                                "the X server does not tell who owns it (no XFixes)\n";
        return;
    }
    // The time at which this program took the clipboard, while it is still
    // its own. The keeper takes it with this same time, so the X server
    // refuses it if another program copies in between; a copy made before
    // now is left alone from the start.
    const std::optional<std::uint32_t> since = own.ownership->ownedSince();
    if (!since) {
        return;
    }
    if (keeper.empty()) {
        std::cerr << program << ": the clipboard ends with the program: its keeper is missing\n";
        return;
    }
    const std::string input = ClipboardHandOver::write(
        *since, QString::fromStdU16String(*own.text).toUtf8().toStdString());
    // The keeper answers within milliseconds; the limit only guards against
    // one that hangs (the window is already gone by then).
    const std::optional<std::string> answer =
        DetachedProcess::start(keeper.string(), input, std::chrono::seconds(3));
    // "newer": another program copied in between; its copy stays.
    if (answer != "held\n" && answer != "manager\n" && answer != "newer\n") {
        std::cerr << program << ": the clipboard may end with the program: "
                  << keeper.filename().string() << " did not take it\n";
    }
}

void Toolkit::exit(int status) {
    QCoreApplication::exit(status);
}
