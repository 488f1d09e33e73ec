#pragma once

#include "Panel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RavolaFrame;

// The application's entry: creates the main window and shows it.
class Ravola final : public Panel {
public:
    Ravola() = default;

    // Creates the one main window and shows it; the arguments are ignored.
    // From then on the application lives in the toolkit's event handling.
    static void main(const std::vector<std::u16string>& args);

    // Why the toolkit would fail to open its display, or nothing. Qt takes
    // the platform named in QT_QPA_PLATFORM (`platform`), else X11 here, or
    // may take Wayland when WAYLAND_DISPLAY is set; only X11 is checked, by
    // `canConnect` trying the display named in DISPLAY (`display`). Null
    // arguments stand for unset variables.
    static std::optional<std::string>
    displayProblem(const char* platform, const char* display, const char* waylandDisplay,
                   const std::function<bool(const char* display)>& canConnect);

    // The main window, once main has run.
    static RavolaFrame* frame() { return ravolaFrame.get(); }
    // Destroys the main window and lets go of the pictures (at the end of the
    // program, on the toolkit's thread, before the application object).
    static void release();

private:
    static std::unique_ptr<RavolaFrame> ravolaFrame;
};
