#include "QtClipboard.h"

#include "ClipboardHandOver.h"
#include "ClipboardOwnership.h"
#include "DetachedProcess.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QString>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>
#include <utility>

namespace {

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Qt's own connection to the X server; nothing off X11.
xcb_connection_t* qtConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The program's messages begin with the name of its file, as a command's do.
std::string programName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
}

} // namespace

QtClipboard::QtClipboard(std::filesystem::path keeper) : keeper_(std::move(keeper)) {}

QtClipboard::~QtClipboard() {
    // The notifier goes before the connection it watches.
    reports_.reset();
}

bool QtClipboard::setText(const std::u16string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    if (!copied_ && onX11()) {
        ClipboardOwnership::Start start = ClipboardOwnership::follow(
            qtConnection(), QCoreApplication::applicationName().toStdString());
        ownership_ = std::move(start.ownership);
        unfollowed_ = start.problem;
        if (ownership_) {
            // Reports are read as they come, so they never pile up unread
            // over a long session of copies elsewhere. A lost connection
            // stays readable for good: it is no longer watched (the
            // notifier cannot be deleted while it signals).
            reports_ =
                std::make_unique<QSocketNotifier>(ownership_->descriptor(), QSocketNotifier::Read);
            QObject::connect(reports_.get(), &QSocketNotifier::activated, [this] {
                ownership_->catchUp();
                if (ownership_->lost()) {
                    reports_->setEnabled(false);
                }
            });
        }
    }
    clipboard->setText(QString::fromStdU16String(text), QClipboard::Clipboard);
    copied_ = true;
    if (!onX11()) {
        return true;
    }
    // Qt has asked the server who owns the clipboard before it returned, so
    // the follower's question comes after the change. Unfollowed, Qt's own
    // word is the one left.
    if (ownership_ && !ownership_->lost()) {
        return ownership_->ownedSince().has_value();
    }
    return clipboard->ownsClipboard();
}

std::u16string QtClipboard::text() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->text(QClipboard::Clipboard).toStdU16String()
                                : std::u16string();
}

void QtClipboard::keepAfterExit() {
    if (!onX11() || !copied_) {
        return; // nothing copied
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr || !clipboard->ownsClipboard()) {
        return; // another program has copied since, and Qt has heard of it
    }
    // The time of the program's newest taking of the clipboard, while it is
    // still its own. The keeper takes it with this same time, so the X
    // server refuses it if another program copies in between; a copy made
    // before now is left alone from the start.
    const std::optional<std::uint32_t> since =
        ownership_ ? ownership_->ownedSince() : std::optional<std::uint32_t>();
    if (!since) {
        if (ownership_ && !ownership_->lost()) {
            return; // another program has copied since
        }
        // Unfollowed, Qt's word alone says the clipboard is still ours, but
        // not since when. A keeper that took it at whatever time could
        // replace a copy that another program makes in the moment before,
        // which is worse than losing ours: ours ends with the program, and
        // the user learns why (unless a clipboard manager saves it as Qt
        // hands it over).
        if (!ClipboardOwnership::managerRuns(qtConnection())) {
            const ClipboardOwnership::Problem problem =
                ownership_ ? ClipboardOwnership::Problem::Lost : unfollowed_;
            std::cerr << programName() << ": the clipboard ends with the program: "
                      << ClipboardOwnership::reason(problem) << '\n';
        }
        return;
    }
    if (keeper_.empty()) {
        std::cerr << programName() << ": the clipboard ends with the program: its keeper is missing\n";
        return;
    }
    // What the program's clipboard holds now, as Qt keeps it while the
    // program owns the clipboard, goes with that time: the line last
    // composed, or the text that the user copied since from one of the
    // program's text fields (Ctrl+C), which took the clipboard again with a
    // newer time. Never an older line with a newer time. (Should another
    // program copy in the meantime, the server refuses the keeper: the time
    // handed over is older than that copy's.)
    const std::u16string held = clipboard->text(QClipboard::Clipboard).toStdU16String();
    const std::string input =
        ClipboardHandOver::write(*since, QString::fromStdU16String(held).toUtf8().toStdString());
    // The keeper answers within milliseconds; the limit only guards against
    // one that hangs (the window is already gone by then).
    const std::optional<std::string> answer =
        DetachedProcess::start(keeper_.string(), input, std::chrono::seconds(3));
    // "newer": another program copied in between; its copy stays.
    if (answer != "held\n" && answer != "manager\n" && answer != "newer\n") {
        std::cerr << programName() << ": the clipboard may end with the program: "
                  << keeper_.filename().string() << " did not take it\n";
    }
}
