// ravola-clipboard-keeper: keeps the line that Ravola copied pasteable after
// Ravola has ended, on an X display without a clipboard manager.
//
// Reads a hand-over (HandOver: the server time at which Ravola took the
// clipboard, a line feed, and Ravola's own line, UTF-8 of at most
// SelectionText::MAX_BYTES bytes) from standard input up to its end. When a
// clipboard manager runs (the CLIPBOARD_MANAGER selection has an owner), the
// line is the manager's to save: it writes "manager" and ends. Otherwise it
// takes the CLIPBOARD selection with Ravola's own time, so the X server
// refuses when another program has copied since: then it writes "newer" and
// ends, leaving the newer copy alone. When it holds the clipboard it writes
// "held" and closes standard output, so the caller knows the line is safe
// before it goes away, and then answers requests for the line until another
// program takes the clipboard (or the display closes); then it ends. It holds
// this one line and nothing else, and never takes the clipboard back.
//
// Exit status: 0 when it held the line, left it to the manager or to a newer
// copy, 1 when it could not (no display, input not a hand-over).
#include "AtomPairList.h"
#include "HandOver.h"
#include "SelectionText.h"
#include "ServerTime.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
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
    ClipboardOwner(Display* display, SelectionText text, Time since)
        : display(display), text(std::move(text)), since(since),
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

    // Takes the clipboard with the time it was given; false when the server
    // did not make this window its owner (another program took it later).
    bool take() {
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

    void reply(const XSelectionRequestEvent& request) {
        XSelectionEvent notify{};
        notify.type = SelectionNotify;
        notify.display = display;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.time = request.time;
        // Clients older than the conventions name no property: use the
        // target. MULTIPLE has its list in the property, so it needs one.
        notify.property = request.property != None ? request.property : request.target;
        const bool current = ServerTime::isAtOrAfter(static_cast<std::uint32_t>(request.time),
                                                     static_cast<std::uint32_t>(since));
        bool done = false;
        if (request.selection == clipboard && current) {
            if (request.target != multiple) {
                done = convert(request.requestor, request.target, notify.property);
            } else if (request.property != None) {
                done = convertMultiple(request.requestor, request.property);
            }
        }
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

    // MULTIPLE: the requestor's property lists pairs of target and property
    // (AtomPairList); each is converted, and a pair that fails gets None as
    // its property in the list written back. A list that cannot be read as
    // such is refused as a whole.
    bool convertMultiple(Window requestor, Atom property) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        // One item more than the longest list, to see a longer one.
        if (XGetWindowProperty(display, requestor, property, 0, 2 * AtomPairList::MAX_PAIRS + 1,
                               False, AnyPropertyType, &type, &format, &count, &remaining,
                               &data) != Success) {
            return false;
        }
        AtomPairList::Property read{type == atomPair, format, {}, remaining != 0};
        if (data != nullptr && format == 32) {
            // Xlib hands format-32 items out as longs.
            const long* items = reinterpret_cast<const long*>(data);
            for (unsigned long i = 0; i < count; ++i) {
                read.items.push_back(static_cast<std::uint32_t>(items[i]));
            }
        }
        if (data != nullptr) {
            XFree(data);
        }
        const std::optional<std::vector<AtomPairList::Pair>> pairs = AtomPairList::read(read);
        if (!pairs) {
            return false;
        }
        std::vector<long> answer;
        for (const AtomPairList::Pair& pair : *pairs) {
            const Atom target = pair.target;
            const Atom pairProperty = pair.property;
            const bool converted = target != multiple && pairProperty != None &&
                                   convert(requestor, target, pairProperty);
            answer.push_back(static_cast<long>(target));
            answer.push_back(static_cast<long>(converted ? pairProperty : None));
        }
        XChangeProperty(display, requestor, property, atomPair, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(answer.data()),
                        static_cast<int>(answer.size()));
        return true;
    }

    Display* display;
    SelectionText text;
    Time since; // when the clipboard was taken, on the server's clock
    Window window;
    Atom clipboard, targets, timestamp, multiple, atomPair;
    std::vector<Atom> textTargets;
};

} // namespace

int main() {
    std::signal(SIGPIPE, SIG_IGN);
    const std::optional<std::string> input = readInput(HandOver::MAX_BYTES);
    std::optional<HandOver> handOver = input ? HandOver::parse(*input) : std::nullopt;
    if (!handOver) {
        std::fputs("ravola-clipboard-keeper: the input is not a time and a line of UTF-8 text\n",
                   stderr);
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
    if (XGetSelectionOwner(display, XInternAtom(display, "CLIPBOARD_MANAGER", False)) != None) {
        answer("manager");
    } else {
        ClipboardOwner owner(display, handOver->text(), handOver->since());
        if (owner.take()) {
            answer("held");
            owner.serve();
        } else {
            // Someone copied after Ravola: theirs is the newer copy.
            answer("newer");
        }
    }
    XCloseDisplay(display);
    return 0;
}
