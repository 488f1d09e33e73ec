// The ravola program. Its entry is the launcher: it starts the virtual
// machine, which runs the main class named in the executable's resources.
// The class "Ravola" is bound here to the application: its main builds the
// toolkit and the main window on the machine's thread, and the event loop
// runs there until the program ends.
#include "CrtStartup.h"
#include "LauncherMain.h"
#include "MainClassRegistry.h"
#include "Ravola.h"
#include "VirtualMachine.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    int qtArgc = 1; // Qt sees only the program name; the arguments go to main
    std::unique_ptr<QApplication> application;
    MainClassRegistry::registerMainClass(u"Ravola", [&](const std::vector<std::u16string>& args) {
        application = std::make_unique<QApplication>(qtArgc, argv);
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
