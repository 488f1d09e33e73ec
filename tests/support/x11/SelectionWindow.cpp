/*
 * Wraps one Xlib connection and a 1x1 window that listens only for property changes. serverTime
 * gets a timestamp from the window's own PropertyNotify. request asks the CLIPBOARD owner to
 * convert into one of the window's properties and blocks for the reply. read then fetches that
 * property. Every method uses display_ without checking, so ok() must hold first.
 */
#include "SelectionWindow.h"

#include <X11/Xatom.h>

SelectionWindow::SelectionWindow() : display_(XOpenDisplay(nullptr)) {
    // With no display, window_ stays None and the destructor skips cleanup.
    if (display_ == nullptr) {
        return;
    }
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, window_, PropertyChangeMask);
}

SelectionWindow::~SelectionWindow() {
    if (display_ != nullptr) {
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
}

Atom SelectionWindow::atom(const char* name) const {
    return XInternAtom(display_, name, False);
}

Time SelectionWindow::serverTime() const {
    // A zero-length append changes no data but still makes the server send PropertyNotify stamped
    // with its current time.
    XChangeProperty(display_, window_, atom("TEST_TIME"), XA_INTEGER, 32, PropModeAppend, nullptr,
                    0);
    XEvent event;
    XWindowEvent(display_, window_, PropertyChangeMask, &event);
    return event.xproperty.time;
}

Atom SelectionWindow::request(Atom target, Atom property, Time time) const {
    XConvertSelection(display_, atom("CLIPBOARD"), target, property, window_, time);
    XEvent event;
    do {
        // Events other than SelectionNotify are taken off the queue and discarded while waiting.
        XNextEvent(display_, &event);
    } while (event.type != SelectionNotify);
    return event.xselection.property;
}

SelectionWindow::Property SelectionWindow::read(Atom property, bool remove) const {
    Property result;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so at most 1<<20 units (4 MiB) are fetched in one
    // call.
    if (XGetWindowProperty(display_, window_, property, 0, 1 << 20, remove ? True : False,
                           AnyPropertyType, &result.type, &format, &count, &remaining,
                           &data) != Success ||
        data == nullptr) {
        // A failed call and an absent property both come back as type None.
        result.type = None;
        return result;
    }
    if (format == 32) {
        // Xlib hands format-32 data back as longs, so count longs are copied whatever the width of
        // long.
        const long* items = reinterpret_cast<const long*>(data);
        result.items.assign(items, items + count);
    } else {
        // For example, 3 items of format 16 are 3 * 2 = 6 bytes.
        result.bytes.assign(reinterpret_cast<const char*>(data),
                            count * static_cast<unsigned>(format / 8));
    }
    XFree(data);
    return result;
}
