#pragma once

#include <functional>
#include <optional>
#include <string>

// Which display Qt opens, checked before Qt tries: Qt aborts the process
// when its display fails, and the program would rather say why.
class QtDisplay final {
public:
    QtDisplay() = delete;

    // Why Qt would fail to open its display, or nothing. Qt takes the
    // platform named in QT_QPA_PLATFORM (`platform`), else X11 here, or may
    // take Wayland when WAYLAND_DISPLAY is set; only X11 is checked, by
    // `canConnect` trying the display named in DISPLAY (`display`). Null
    // arguments stand for unset variables.
    static std::optional<std::string>
    problem(const char* platform, const char* display, const char* waylandDisplay,
            const std::function<bool(const char* display)>& canConnect);
    // The same for this process's environment, trying X11 for real.
    static std::optional<std::string> problem();

    // The windows are placed at exact positions (dialogs open beside their
    // owner), which X11 allows and Wayland does not: where an X server is
    // named (XWayland included), Qt is to use it unless the user chose.
    static void preferX11();
};
