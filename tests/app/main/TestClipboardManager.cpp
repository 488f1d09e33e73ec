// A minimal clipboard manager for the end-to-end tests: owns the
// CLIPBOARD_MANAGER selection and answers SAVE_TARGETS the way a desktop's
// manager does, by fetching the clipboard's UTF8_STRING from its owner before
// replying. The saved text goes to SAVED_FILE (replaced whole), and from then
// on this program owns the clipboard and hands the text out. It writes
// "ready" once it is the manager. Usage: test_clipboard_manager SAVED_FILE
#include "SelectionWindow.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

namespace {

SelectionWindow* x = nullptr;

// Asks the clipboard's owner for UTF8_STRING and waits for the answer.
bool fetchClipboard(std::string& text) {
    const Atom property = x->atom("TEST_SAVED");
    if (x->request(x->atom("UTF8_STRING"), property, CurrentTime) == None) {
        return false;
    }
    SelectionWindow::Property answer = x->read(property, true);
    if (answer.type == None) {
        return false;
    }
    text = std::move(answer.bytes);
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
    XSendEvent(x->display(), request.requestor, False, NoEventMask,
               reinterpret_cast<XEvent*>(&reply));
    XFlush(x->display());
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
    SelectionWindow connection;
    if (!connection.ok()) {
        std::fprintf(stderr, "test_clipboard_manager: cannot open the display\n");
        return 1;
    }
    x = &connection;
    Display* display = connection.display();
    const Window window = connection.window();
    XSetErrorHandler(ignoreError);
    const Atom manager = x->atom("CLIPBOARD_MANAGER");
    const Atom clipboard = x->atom("CLIPBOARD");
    XSetSelectionOwner(display, manager, window, x->serverTime());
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
        if (request.selection == manager && request.target == x->atom("SAVE_TARGETS")) {
            if (!fetchClipboard(saved)) {
                notify(request, None);
                continue;
            }
            std::ofstream(std::string(argv[1]) + ".new", std::ios::binary) << saved;
            std::rename((std::string(argv[1]) + ".new").c_str(), argv[1]);
            notify(request, request.property);
            XSetSelectionOwner(display, clipboard, window, x->serverTime());
        } else if (request.selection == clipboard && request.target == x->atom("UTF8_STRING")) {
            XChangeProperty(display, request.requestor, request.property, request.target, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(saved.data()),
                            static_cast<int>(saved.size()));
            notify(request, request.property);
        } else {
            notify(request, None);
        }
    }
}
