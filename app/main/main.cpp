// The ravola program. Its entry is the launcher: it starts the virtual
// machine, which runs the main class named in the executable's resources.
// The class "Ravola" is bound to the application (RavolaMainClass): its main builds the
// toolkit and the main window on the machine's thread, and the event loop
// runs there until the program ends. Without a display the start fails like
// any other: a message and exit status 1 through the launcher.
//
// Before that, what a program installed on a desktop needs: `ravola --help`
// prints a short usage and `ravola --version` the version (both without a
// display), and an installed copy (one with its data folder beside it) moves
// into the user's folder to work there.
#include "BuildConfig.h"
#include "CrtStartup.h"
#include "HelperProgram.h"
#include "LauncherMain.h"
#include "RavolaMainClass.h"
#include "SettingsFolder.h"
#include "SettingsProblem.h"
#include "StandInPlatform.h"
#include "ToolkitSession.h"
#include "UserFolder.h"
#include "VirtualMachine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Where this copy keeps its settings: for an installed copy (its data
// folder at BIN_TO_DATA from its own folder) the user's folder, or why there
// is none; nothing for a copy run from its build folder.
SettingsFolder::Place settingsPlace() {
    return SettingsFolder::locate(SettingsFolder::runningExecutable(), BuildConfig::BIN_TO_DATA,
                                  std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// `ravola --help`: the options, the folder this copy works in and where to
// read more.
void printUsage() {
    const SettingsFolder::Place place = settingsPlace();
    std::string folder;
    if (place.installedData.empty()) {
        folder = "the current folder (this copy is not installed)";
    } else if (place.problem.empty()) {
        folder = place.folder.string();
    } else {
        folder = "the installed data folder, saving nothing (" + place.problem + ")";
    }
    std::printf("Usage: ravola [--help | --version]\n"
                "Colours a line of chat text and puts it on the clipboard, in a window.\n"
                "\n"
                "Options:\n"
                "  --help     print this usage and exit\n"
                "  --version  print the version and exit\n"
                "Other arguments are ignored.\n"
                "\n"
                "Working folder (pictures and the settings, ravola.ini):\n"
                "  %s\n"
                "An installed copy works in $XDG_DATA_HOME/ravola (by default\n"
                "~/.local/share/ravola), made at its first start; a copy that is not\n"
                "installed works in the current folder.\n"
                "\n"
                "See the manual page ravola(1).\n",
                folder.c_str());
}

// Whether `option` is among the arguments, wherever it stands.
bool hasOption(int argc, char** argv, std::string_view option) {
    for (int i = 1; i < argc; ++i) {
        if (option == argv[i]) {
            return true;
        }
    }
    return false;
}

using NoFolder = RavolaMainClass::NoFolder;

// Moves an installed copy into the user's folder. A copy run from its build
// folder (./run, the tests) stays in the working directory it was given.
// When the user's folder cannot be made or entered, the copy works in its
// installed data folder (its pictures show, its starting settings are read)
// and the reason is returned: the window says it, and saves nothing.
std::optional<NoFolder> enterUserFolder() {
    const SettingsFolder::Place place = settingsPlace();
    if (place.installedData.empty()) {
        return std::nullopt;
    }
    NoFolder none;
    if (!place.problem.empty()) {
        none = {"no folder for the settings: " + place.problem, place.noFolder};
    } else if (UserFolder::prepare(place.folder, place.installedData, &none.reason,
                                   &none.problem)) {
        std::error_code changed;
        std::filesystem::current_path(place.folder, changed);
        if (!changed) {
            return std::nullopt;
        }
        none = {"cannot enter " + place.folder.string() + ": " + changed.message(),
                SettingsProblem::fromError(changed.value(), SettingsProblem::Kind::NoPermission,
                                           place.folder)};
    }
    std::fprintf(stderr, "ravola: %s\n", none.reason.c_str());
    std::error_code ignored;
    std::filesystem::current_path(place.installedData, ignored);
    return none;
}

} // namespace

int main(int argc, char** argv) {
    // Both before anything else: no folder is made, no display is needed.
    if (hasOption(argc, argv, "--help")) {
        printUsage();
        return 0;
    }
    if (hasOption(argc, argv, "--version")) {
        std::printf("ravola %s\n", BuildConfig::VERSION);
        return 0;
    }
    const std::optional<NoFolder> noFolder = enterUserFolder();
    ToolkitSession::prepare();
    // The keeper holds the copied line on X11's clipboard after the window
    // has gone.
    RavolaMainClass::bind(argv[0], noFolder, HelperProgram::find("ravola-clipboard-keeper"));
    // A start-up failure shows its error box through this helper, so Qt
    // never runs on the launcher's threads.
    StandInPlatform::instance().setErrorBoxHelper(HelperProgram::find("ravola-errorbox").string());
    VirtualMachine::install();
    return CrtStartup::run(argc, argv, LauncherMain);
}
