#pragma once

#include "Geometry.h"

#include <string_view>
#include <vector>

struct xcb_connection_t;

// The top-level windows that other programs show on an X server, asked of
// the server: those that the window manager lists as its clients, or, with
// no window manager, the mapped children of the root window.
class X11TopLevels final {
public:
    X11TopLevels() = delete;

    // The top-left corners, on the screen and with the window manager's
    // frame, of the shown top-level windows titled `title` (UTF-8, as
    // _NET_WM_NAME holds it, else WM_NAME).
    static std::vector<Point> titled(xcb_connection_t* connection, std::string_view title);
};
