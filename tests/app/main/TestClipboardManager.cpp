// A minimal clipboard manager for the end-to-end tests: owns the
// CLIPBOARD_MANAGER selection and answers SAVE_TARGETS the way a desktop's
// manager does, by fetching the clipboard's UTF8_STRING from its owner before
// replying. The saved text goes to SAVED_FILE (replaced whole), and from then
// on this program owns the clipboard and hands the text out. It writes
// "ready" once it is the manager. Usage: test_clipboard_manager SAVED_FILE
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

Display* display = nullptr;
Window window = None;

Atom atom(const char* name) {
    return XInternAtom(display, name, False);
}

Time serverTime() {
    XChangeProperty(display, window, atom("TEST_TIME"), XA_INTEGER, 32, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, window, PropertyChangeMask, &event);
    return event.xproperty.time;
}

// Asks the clipboard's owner for UTF8_STRING and waits for the answer.
bool fetchClipboard(std::string& text) {
    const Atom property = atom("TEST_SAVED");
    XConvertSelection(display, atom("CLIPBOARD"), atom("UTF8_STRING"), property, window,
                      CurrentTime);
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != SelectionNotify);
    if (event.xselection.property == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type,
                           &format, &count, &remaining, &data) != Success ||
        data == nullptr) {
        return false;
    }
    text.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return true;
}

void notify(const XSelectionRequestEvent& request, Atom property) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.property = property;
    reply.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}

int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: test_clipboard_manager SAVED_FILE\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "test_clipboard_manager: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreError);
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    const Atom manager = atom("CLIPBOARD_MANAGER");
    const Atom clipboard = atom("CLIPBOARD");
    XSetSelectionOwner(display, manager, window, serverTime());
    if (XGetSelectionOwner(display, manager) != window) {
        std::fprintf(stderr, "test_clipboard_manager: another manager runs\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    std::string saved;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionRequest) {
            continue;
        }
        const XSelectionRequestEvent& request = event.xselectionrequest;
        if (request.selection == manager && request.target == atom("SAVE_TARGETS")) {
            if (!fetchClipboard(saved)) {
                notify(request, None);
                continue;
            }
            std::ofstream(std::string(argv[1]) + ".new", std::ios::binary) << saved;
            std::rename((std::string(argv[1]) + ".new").c_str(), argv[1]);
            notify(request, request.property);
            XSetSelectionOwner(display, clipboard, window, serverTime());
        } else if (request.selection == clipboard && request.target == atom("UTF8_STRING")) {
            XChangeProperty(display, request.requestor, request.property, request.target, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(saved.data()),
                            static_cast<int>(saved.size()));
            notify(request, request.property);
        } else {
            notify(request, None);
        }
    }
}
