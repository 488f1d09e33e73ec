#include "ToolkitSession.h"

#include "InstalledBackend.h"
#include "QtBackend.h"
#include "QtDisplay.h"
#include "ScreenReaderCatchUp.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <stdexcept>

namespace {

// Qt's messages while it opens its platform. A fatal one (a display that the
// check before could not foresee failing) ends the start with status 1 and a
// message instead of an abort; the others are printed as Qt prints them.
// The name of the program's file, which begins its messages.
std::string& programFile() {
    static std::string name;
    return name;
}

void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open the display: %s\n", programFile().c_str(),
                     qPrintable(text));
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

struct Opened {
    int argc = 1; // Qt sees only the program name
    char* argv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> application;
    std::unique_ptr<ScreenReaderCatchUp> screenReaderCatchUp;
    std::unique_ptr<InstalledBackend> backend;
};

Opened& opened() {
    static Opened state;
    return state;
}

} // namespace

void ToolkitSession::prepare() {
    QtDisplay::preferX11();
}

void ToolkitSession::open(char* programName, const Identity& identity,
                          const std::filesystem::path& clipboardKeeper) {
    if (const auto problem = QtDisplay::problem()) {
        throw std::runtime_error(*problem);
    }
    Opened& state = opened();
    programFile() = std::filesystem::path(programName).filename().string();
    const QtMessageHandler previous = qInstallMessageHandler(startupMessage);
    // The window's class (on X11 the class in WM_CLASS, whatever the program
    // file is called) and the desktop entry it belongs to (Wayland's app id),
    // so docks and task bars show the running window under its menu entry
    // and icon.
    QApplication::setApplicationName(QString::fromStdString(identity.applicationName));
    QGuiApplication::setDesktopFileName(QString::fromStdString(identity.desktopFileName));
    state.argv[0] = programName;
    state.application = std::make_unique<QApplication>(state.argc, state.argv);
    qInstallMessageHandler(previous);
    state.screenReaderCatchUp = std::make_unique<ScreenReaderCatchUp>();
    state.backend =
        std::make_unique<InstalledBackend>(std::make_unique<QtBackend>(clipboardKeeper));
}

int ToolkitSession::run() {
    return QApplication::exec();
}

void ToolkitSession::close() {
    Opened& state = opened();
    state.backend.reset();
    state.screenReaderCatchUp.reset();
    state.application.reset();
}
