#pragma once

#include <filesystem>
#include <string>

// The program's start and end with the backend that the build chose (the
// Qt one on Linux): the display, the backend installed, the event loop. The
// backend defines these.
class ToolkitSession final {
public:
    ToolkitSession() = delete;

    // How the desktop knows the program: the window's class and the id of
    // the desktop entry it belongs to.
    struct Identity {
        std::string applicationName;
        std::string desktopFileName;
    };

    // Settles what the backend must decide before the program starts any
    // thread (with Qt: the platform plugin to use).
    static void prepare();
    // Opens the display for the program `programName` (its argv[0]) and
    // installs the backend. `clipboardKeeper` is the helper program that
    // keeps the program's last copy on the clipboard after it ends, where
    // the system needs one (Toolkit::keepClipboardAfterExit; empty: the
    // program has none). Throws std::runtime_error with the reason when
    // there is no display.
    static void open(char* programName, const Identity& identity,
                     const std::filesystem::path& clipboardKeeper);
    // Runs the event loop until Toolkit::exit; returns its status.
    static int run();
    // Removes the backend and closes the display. Every component must be
    // gone by then.
    static void close();
};
