#pragma once

// How a message box appears here: its text always goes to standard error
// (CR LF as LF, then a line end); where a display is available (DISPLAY is
// set and not empty) the helper program ravola-errorbox also shows it as a
// modal box with an error icon, and this waits until the user closes it.
// The helper is looked for next to the running program, then in an installed
// program's helper folder, then where the build put it. Without a display nothing blocks.

class ErrorBoxDisplay final {
public:
    ErrorBoxDisplay() = delete;

    static void show(const char* text, const char* caption);
};
