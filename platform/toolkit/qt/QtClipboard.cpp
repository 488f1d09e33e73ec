#include "QtClipboard.h"

#include "ClipboardHandOver.h"
#include "ClipboardOwnership.h"
#include "DetachedProcess.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QString>

#include <chrono>
#include <cstdint>
#include <iostream>

namespace {

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

QtClipboard::QtClipboard() = default;

QtClipboard::~QtClipboard() {
    // The notifier goes before the connection it watches.
    reports_.reset();
}

void QtClipboard::setText(const std::u16string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return;
    }
    if (!own_ && onX11()) {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        ownership_ = ClipboardOwnership::follow(x11 != nullptr ? x11->connection() : nullptr);
        if (ownership_) {
            // Reports are read as they come, so they never pile up unread
            // over a long session of copies elsewhere.
            reports_ =
                std::make_unique<QSocketNotifier>(ownership_->descriptor(), QSocketNotifier::Read);
            QObject::connect(reports_.get(), &QSocketNotifier::activated,
                             [this] { ownership_->catchUp(); });
        }
    }
    clipboard->setText(QString::fromStdU16String(text), QClipboard::Clipboard);
    own_ = text;
}

std::u16string QtClipboard::text() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->text(QClipboard::Clipboard).toStdU16String()
                                : std::u16string();
}

void QtClipboard::keepAfterExit(const std::filesystem::path& keeper) {
    if (!onX11()) {
        return;
    }
    if (!own_) {
        return; // nothing copied
    }
    const std::string program = QCoreApplication::applicationName().toStdString();
    if (!ownership_) {
        std::cerr << program
                  << ": the clipboard ends with the program: "
                     "the X server does not tell who owns it (no XFixes)\n";
        return;
    }
    // The time at which this program took the clipboard, while it is still
    // its own. The keeper takes it with this same time, so the X server
    // refuses it if another program copies in between; a copy made before
    // now is left alone from the start.
    const std::optional<std::uint32_t> since = ownership_->ownedSince();
    if (!since) {
        return;
    }
    if (keeper.empty()) {
        std::cerr << program << ": the clipboard ends with the program: its keeper is missing\n";
        return;
    }
    const std::string input = ClipboardHandOver::write(
        *since, QString::fromStdU16String(*own_).toUtf8().toStdString());
    // The keeper answers within milliseconds; the limit only guards against
    // one that hangs (the window is already gone by then).
    const std::optional<std::string> answer =
        DetachedProcess::start(keeper.string(), input, std::chrono::seconds(3));
    // "newer": another program copied in between; its copy stays.
    if (answer != "held\n" && answer != "manager\n" && answer != "newer\n") {
        std::cerr << program
                  << ": the clipboard may end with the program: " << keeper.filename().string()
                  << " did not take it\n";
    }
}
