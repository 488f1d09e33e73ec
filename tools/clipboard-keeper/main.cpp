// ravola-clipboard-keeper: keeps the line that Ravola copied pasteable after
// Ravola has ended, on an X display without a clipboard manager.
//
// Reads the line (UTF-8, at most SelectionText::MAX_BYTES bytes) from standard
// input up to its end. When a clipboard manager runs (the CLIPBOARD_MANAGER
// selection has an owner), the line is the manager's to save: it writes
// "manager" and ends. Otherwise it takes the CLIPBOARD selection, writes
// "held" and closes standard output, so the caller knows the line is safe
// before it goes away, and then answers requests for the line until another
// program takes the clipboard (or the display closes); then it ends. It holds
// this one line and nothing else, and never takes the clipboard back.
//
// Exit status: 0 when it held the line or left it to the manager, 1 when it
// could not (no display, text too long or not UTF-8).
#include "SelectionText.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The whole of standard input, or nothing when it is longer than `limit`.
std::optional<std::string> readInput(std::size_t limit) {
    std::string text;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buffer.data(), buffer.size());
        if (n == 0) {
            return text;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        text.append(buffer.data(), static_cast<std::size_t>(n));
        if (text.size() > limit) {
            return std::nullopt;
        }
    }
}

// Tells the caller the outcome and lets go of its pipe.
void answer(const char* word) {
    std::fputs(word, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
}

// A requestor may vanish while it is being answered; its errors are no
// reason to drop the line.
int ignoreError(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

// The display has gone, and the clipboard with it: nothing is left to keep.
int displayGone(Display* /*display*/) {
    std::_Exit(0);
}

class ClipboardOwner final {
public:
    ClipboardOwner(Display* display, SelectionText text)
        : display(display), text(std::move(text)),
          window(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)),
          clipboard(atom("CLIPBOARD")), targets(atom("TARGETS")), timestamp(atom("TIMESTAMP")),
          multiple(atom("MULTIPLE")), atomPair(atom("ATOM_PAIR")) {
        for (const std::string_view name : SelectionText::TEXT_TARGETS) {
            textTargets.push_back(atom(std::string(name).c_str()));
        }
    }
    ~ClipboardOwner() { XDestroyWindow(display, window); }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    // Takes the clipboard at the server's current time; false when the
    // server did not make this window its owner.
    bool take() {
        since = serverTime();
        XSetSelectionOwner(display, clipboard, window, since);
        return XGetSelectionOwner(display, clipboard) == window;
    }

    // Answers requests until the clipboard has another owner.
    void serve() {
        for (;;) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionClear && event.xselectionclear.selection == clipboard) {
                return;
            }
            if (event.type == SelectionRequest) {
                reply(event.xselectionrequest);
            }
        }
    }

private:
    Atom atom(const char* name) const { return XInternAtom(display, name, False); }

    // A timestamp from the server: the time of a zero-length change to a
    // property of our own window.
    Time serverTime() {
        XSelectInput(display, window, PropertyChangeMask);
        XChangeProperty(display, window, timestamp, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
        XEvent event;
        XWindowEvent(display, window, PropertyChangeMask, &event);
        XSelectInput(display, window, NoEventMask);
        return event.xproperty.time;
    }

    void reply(const XSelectionRequestEvent& request) {
        XSelectionEvent notify{};
        notify.type = SelectionNotify;
        notify.display = display;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.time = request.time;
        // Clients older than the conventions name no property: use the target.
        notify.property = request.property != None ? request.property : request.target;
        const bool current = request.time == CurrentTime || request.time >= since;
        const bool done = request.selection == clipboard && current &&
                          (request.target == multiple
                               ? convertMultiple(request.requestor, notify.property)
                               : convert(request.requestor, request.target, notify.property));
        if (!done) {
            notify.property = None;
        }
        XSendEvent(display, request.requestor, False, NoEventMask,
                   reinterpret_cast<XEvent*>(&notify));
        XFlush(display);
    }

    // Stores the line as `target` in the requestor's property.
    bool convert(Window requestor, Atom target, Atom property) {
        if (target == targets) {
            std::vector<long> list = {static_cast<long>(targets), static_cast<long>(timestamp),
                                      static_cast<long>(multiple)};
            for (const Atom t : textTargets) {
                list.push_back(static_cast<long>(t));
            }
            XChangeProperty(display, requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list.data()),
                            static_cast<int>(list.size()));
            return true;
        }
        if (target == timestamp) {
            const long time = static_cast<long>(since);
            XChangeProperty(display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&time), 1);
            return true;
        }
        char* name = XGetAtomName(display, target);
        if (name == nullptr) {
            return false;
        }
        const std::optional<SelectionText::Answer> answer = text.convert(name);
        XFree(name);
        if (!answer) {
            return false;
        }
        XChangeProperty(display, requestor, property, atom(answer->type.c_str()), 8,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char*>(answer->bytes.data()),
                        static_cast<int>(answer->bytes.size()));
        return true;
    }

    // MULTIPLE: the requestor's property lists pairs of target and property;
    // each is converted, and a pair that fails gets None as its property.
    bool convertMultiple(Window requestor, Atom property) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, requestor, property, 0, 1024, False, atomPair, &type,
                               &format, &count, &remaining, &data) != Success ||
            data == nullptr) {
            return false;
        }
        std::vector<long> pairs(reinterpret_cast<long*>(data),
                                reinterpret_cast<long*>(data) + (format == 32 ? count : 0));
        XFree(data);
        if (type != atomPair || pairs.size() % 2 != 0) {
            return false;
        }
        for (std::size_t i = 0; i < pairs.size(); i += 2) {
            const Atom pairTarget = static_cast<Atom>(pairs[i]);
            const Atom pairProperty = static_cast<Atom>(pairs[i + 1]);
            if (pairTarget == multiple || pairProperty == None ||
                !convert(requestor, pairTarget, pairProperty)) {
                pairs[i + 1] = static_cast<long>(None);
            }
        }
        XChangeProperty(display, requestor, property, atomPair, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(pairs.data()),
                        static_cast<int>(pairs.size()));
        return true;
    }

    Display* display;
    SelectionText text;
    Window window;
    Atom clipboard, targets, timestamp, multiple, atomPair;
    std::vector<Atom> textTargets;
    Time since = CurrentTime;
};

} // namespace

int main() {
    std::signal(SIGPIPE, SIG_IGN);
    const std::optional<std::string> input = readInput(SelectionText::MAX_BYTES);
    std::optional<SelectionText> text =
        input ? SelectionText::fromUtf8(*input) : std::optional<SelectionText>();
    if (!text) {
        std::fputs("ravola-clipboard-keeper: the text is not UTF-8 or too long\n", stderr);
        return 1;
    }
    // Nothing here needs the folder it was started in.
    if (chdir("/") != 0) {
        std::perror("ravola-clipboard-keeper: chdir");
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("ravola-clipboard-keeper: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignoreError);
    XSetIOErrorHandler(displayGone);
    int status = 0;
    if (XGetSelectionOwner(display, XInternAtom(display, "CLIPBOARD_MANAGER", False)) != None) {
        answer("manager");
    } else {
        ClipboardOwner owner(display, std::move(*text));
        if (owner.take()) {
            answer("held");
            owner.serve();
        } else {
            std::fputs("ravola-clipboard-keeper: the clipboard was not given\n", stderr);
            status = 1;
        }
    }
    XCloseDisplay(display);
    return status;
}
