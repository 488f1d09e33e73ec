/*
 * Registers under the name "Ravola" an entry and an event loop. The entry opens the toolkit
 * session, runs the application's main and then tells the window why the settings have no folder.
 * The loop runs the session, releases the application, closes the session and returns the run's
 * status.
 */
#include "RavolaMainClass.h"

#include "BuildConfig.h"
#include "MainClassRegistry.h"
#include "Ravola.h"
#include "RavolaFrame.h"
#include "ToolkitSession.h"

#include <utility>
#include <vector>

void RavolaMainClass::bind(char* programName, std::optional<NoFolder> noFolder,
                           std::filesystem::path clipboardKeeper) {
    MainClassRegistry::registerMainClass(
        u"Ravola", [programName, noFolder = std::move(noFolder),
                    keeper = std::move(clipboardKeeper)](const std::vector<std::u16string>& args) {
            // The window's class is "Ravola" (the desktop entry's
            // StartupWMClass says the same), whatever the program file is
            // called.
            ToolkitSession::open(programName, {"Ravola", BuildConfig::APP_ID}, keeper);
            Ravola::main(args);
            // This comes after Ravola::main, so the window that Ravola::frame() returns has been
            // set up when it is told.
            if (noFolder) {
                Ravola::frame()->settingsUnavailable(noFolder->reason, noFolder->problem);
            }
        });
    MainClassRegistry::setEventLoop([]() {
        const int status = ToolkitSession::run();
        Ravola::release();
        ToolkitSession::close();
        return status;
    });
}
