// A clipboard client for the keeper's end-to-end test, doing what xclip
// cannot: tell the server's time and send requests with a chosen time or a
// chosen MULTIPLE list. Each answer is one line on standard output.
//   selection_client time
//       the server's current time (milliseconds, decimal)
//   selection_client convert TARGET TIME
//       the clipboard's TARGET asked for at TIME (decimal; 0 is CurrentTime):
//       the bytes, or "refused"
//   selection_client multiple FORMAT PAIRS TARGET [PROPERTY]
//       MULTIPLE with PAIRS pairs of TARGET, each to a property of its own,
//       the list written with FORMAT (32: ATOM_PAIR items, 8: their bytes);
//       PROPERTY "none" leaves the request's property None. Prints "refused",
//       or "C converted N none" counting the pairs of the list written back
//       (a converted pair's property must hold the bytes)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// Asks for `target` into `property` and waits for the owner's answer: the
// property it names, None when refused.
Atom request(Atom target, Atom property, Time time) {
    XConvertSelection(display, atom("CLIPBOARD"), target, property, window, time);
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != SelectionNotify);
    return event.xselection.property;
}

// The property's items (format 32) or bytes, and its type.
std::vector<long> readItems(Atom property, Atom& type, std::string& bytes) {
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, AnyPropertyType, &type,
                           &format, &count, &remaining, &data) != Success ||
        data == nullptr) {
        return items;
    }
    if (format == 32) {
        items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    } else {
        bytes.assign(reinterpret_cast<const char*>(data),
                     count * static_cast<unsigned>(format / 8));
    }
    XFree(data);
    return items;
}

int multiple(int format, int pairs, const char* target, bool noProperty) {
    std::vector<long> list;
    for (int i = 0; i < pairs; ++i) {
        list.push_back(static_cast<long>(atom(target)));
        list.push_back(static_cast<long>(atom(("TEST_PAIR_" + std::to_string(i)).c_str())));
    }
    const Atom listProperty = atom("TEST_LIST");
    if (format == 32) {
        XChangeProperty(display, window, listProperty, atom("ATOM_PAIR"), 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()),
                        static_cast<int>(list.size()));
    } else {
        std::vector<unsigned char> bytes;
        for (const long item : list) {
            for (int b = 0; b < 4; ++b) {
                bytes.push_back(static_cast<unsigned char>(item >> (8 * b)));
            }
        }
        XChangeProperty(display, window, listProperty, atom("ATOM_PAIR"), 8, PropModeReplace,
                        bytes.data(), static_cast<int>(bytes.size()));
    }
    if (request(atom("MULTIPLE"), noProperty ? None : listProperty, CurrentTime) == None) {
        std::puts("refused");
        return 0;
    }
    Atom type = None;
    std::string ignored;
    const std::vector<long> answer = readItems(listProperty, type, ignored);
    int converted = 0;
    int none = 0;
    for (std::size_t i = 1; i < answer.size(); i += 2) {
        if (answer[i] == static_cast<long>(None)) {
            ++none;
            continue;
        }
        Atom pairType = None;
        std::string bytes;
        readItems(static_cast<Atom>(answer[i]), pairType, bytes);
        converted += pairType != None ? 1 : 0;
    }
    std::printf("%d converted %d none\n", converted, none);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    display = XOpenDisplay(nullptr);
    if (display == nullptr || argc < 2) {
        std::fputs("selection_client: no display or no command\n", stderr);
        return 2;
    }
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    const std::string command = argv[1];
    int status = 0;
    if (command == "time") {
        std::printf("%lu\n", serverTime());
    } else if (command == "convert" && argc == 4) {
        const Atom property = atom("TEST_ANSWER");
        if (request(atom(argv[2]), property, std::strtoul(argv[3], nullptr, 10)) == None) {
            std::puts("refused");
        } else {
            Atom type = None;
            std::string bytes;
            readItems(property, type, bytes);
            std::printf("%s\n", bytes.c_str());
        }
    } else if (command == "multiple" && argc >= 5) {
        status = multiple(std::atoi(argv[2]), std::atoi(argv[3]), argv[4],
                          argc == 6 && std::strcmp(argv[5], "none") == 0);
    } else {
        std::fputs("selection_client: unknown command\n", stderr);
        status = 2;
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return status;
}
