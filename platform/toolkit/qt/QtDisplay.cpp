/*
 * Checks, before Qt starts, whether the X11 display Qt would open can be reached, and steers Qt
 * toward X11 when DISPLAY is set. The problem overload with arguments takes the environment from
 * its caller; the one without reads the real variables and tries a real xcb connection.
 */
#include "QtDisplay.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace {

// Whether an X11 connection to `display` opens, as Qt's X11 platform makes it.
bool canConnectToX(const char* display) {
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return connected;
}

} // namespace

std::optional<std::string>
QtDisplay::problem(const char* platform, const char* display, const char* waylandDisplay,
                   const std::function<bool(const char* display)>& canConnect) {
    const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
    // An explicit platform counts as X11 only when it starts with "xcb"; with none chosen, a set
    // WAYLAND_DISPLAY means Qt may pick Wayland, so nothing is checked.
    if (set(platform) ? std::string_view(platform).substr(0, 3) != "xcb" : set(waylandDisplay)) {
        return std::nullopt; // another platform; Qt reports its own failures
    }
    if (!set(display)) {
        return "cannot open the display: DISPLAY is not set";
    }
    if (!canConnect(display)) {
        return "cannot open the display \"" + std::string(display) + "\"";
    }
    return std::nullopt;
}

void QtDisplay::preferX11() {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
        // The last argument 0 keeps any QT_QPA_PLATFORM the user already set.
        setenv("QT_QPA_PLATFORM", "xcb", 0);
    }
}

std::optional<std::string> QtDisplay::problem() {
    return problem(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                   std::getenv("WAYLAND_DISPLAY"), canConnectToX);
}
