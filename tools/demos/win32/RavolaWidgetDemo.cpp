// The real main window of Ravola, its widgets and dialogs on the toolkit's
// Windows API backend, without the launcher and the virtual machine:
//   ravola-widget-demo.exe [FOLDER]
// It works in FOLDER (default: the working directory), where the pictures
// and ravola.ini are, and ends with the status that the window gives
// (Kilépés saves the settings, the close box does not).
#include "BuildConfig.h"
#include "Ravola.h"
#include "ToolkitSession.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

int main(int argc, char** argv) {
    try {
        if (argc > 1) {
            std::filesystem::current_path(argv[1]);
        }
        ToolkitSession::prepare();
        ToolkitSession::open(argv[0], {"Ravola", BuildConfig::APP_ID}, {});
        Ravola::main({});
        const int status = ToolkitSession::run();
        Ravola::release();
        ToolkitSession::close();
        return status;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "ravola-widget-demo: %s\n", failure.what());
        return 1;
    }
}
