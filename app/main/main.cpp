// The ravola program. Its entry is the launcher: it starts the virtual
// machine, which runs the main class named in the executable's resources.
// The class "Ravola" is bound here to the application: its main builds the
// toolkit and the main window on the machine's thread, and the event loop
// runs there until the program ends. Without a display the start fails like
// any other: a message and exit status 1 through the launcher.
#include "CrtStartup.h"
#include "LauncherMain.h"
#include "MainClassRegistry.h"
#include "Ravola.h"
#include "VirtualMachine.h"

#include <QApplication>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Whether an X11 connection to `display` opens, as Qt's X11 platform makes it.
bool canConnectToX(const char* display) {
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return connected;
}

// Qt's messages while it opens its platform. A fatal one (a display that the
// check before could not foresee failing) ends the start with status 1 and a
// message instead of an abort; the others are printed as Qt prints them.
void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "ravola: cannot open the display: %s\n", qPrintable(text));
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

int main(int argc, char** argv) {
    int qtArgc = 1; // Qt sees only the program name; the arguments go to main
    std::unique_ptr<QApplication> application;
    MainClassRegistry::registerMainClass(u"Ravola", [&](const std::vector<std::u16string>& args) {
        if (const auto problem =
                Ravola::displayProblem(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                       std::getenv("WAYLAND_DISPLAY"), canConnectToX)) {
            throw std::runtime_error(*problem);
        }
        const QtMessageHandler previous = qInstallMessageHandler(startupMessage);
        application = std::make_unique<QApplication>(qtArgc, argv);
        qInstallMessageHandler(previous);
        Ravola::main(args);
    });
    MainClassRegistry::setEventLoop([&]() {
        const int status = QApplication::exec();
        Ravola::release();
        application.reset();
        return status;
    });
    VirtualMachine::install();
    return CrtStartup::run(argc, argv, LauncherMain);
}
