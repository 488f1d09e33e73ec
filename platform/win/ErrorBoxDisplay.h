#pragma once

// How a message box appears here: its text always goes to standard error
// (CR LF as LF, then a line end); where a display is available (DISPLAY is
// set and not empty) the helper program `helper` (the program says which)
// also shows it as a modal box with an error icon, and this waits until the
// user closes it. The helper is started as `helper TEXT CAPTION`. Without a
// display or a helper nothing blocks.

#include <string>

class ErrorBoxDisplay final {
public:
    ErrorBoxDisplay() = delete;

    static void show(const char* text, const char* caption, const std::string& helper);
};
