#pragma once

#include "SettingsProblem.h"

#include <filesystem>
#include <optional>
#include <string>

// The binding of the main class "Ravola" that both programs' mains (the
// Linux one and the Windows one) make before they hand over to the
// launcher: its entry opens the toolkit and creates the main window, and
// the event loop runs the toolkit until the window ends the program, then
// lets go of the window and the pictures and closes the toolkit, all on the
// machine's thread.
class RavolaMainClass final {
public:
    RavolaMainClass() = delete;

    // Why this run has no folder for its settings: the line for standard
    // error and the same for the user. The window says it and saves nothing.
    struct NoFolder {
        std::string reason;
        SettingsProblem problem;
    };

    // Registers the entry and the event loop. `programName` is the
    // program's argv[0] (it must outlive the run); `noFolder`, when set, is
    // told by the window once it stands; `clipboardKeeper` is the helper
    // program that keeps the last copied line on the clipboard after the
    // program ends, where the system needs one (empty: none).
    static void bind(char* programName, std::optional<NoFolder> noFolder,
                     std::filesystem::path clipboardKeeper);
};
