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
#include "SelectionWindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int multiple(const SelectionWindow& x, int format, int pairs, const char* target, bool noProperty) {
    std::vector<long> list;
    for (int i = 0; i < pairs; ++i) {
        list.push_back(static_cast<long>(x.atom(target)));
        list.push_back(static_cast<long>(x.atom(("TEST_PAIR_" + std::to_string(i)).c_str())));
    }
    const Atom listProperty = x.atom("TEST_LIST");
    if (format == 32) {
        XChangeProperty(x.display(), x.window(), listProperty, x.atom("ATOM_PAIR"), 32,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()),
                        static_cast<int>(list.size()));
    } else {
        std::vector<unsigned char> bytes;
        for (const long item : list) {
            for (int b = 0; b < 4; ++b) {
                bytes.push_back(static_cast<unsigned char>(item >> (8 * b)));
            }
        }
        XChangeProperty(x.display(), x.window(), listProperty, x.atom("ATOM_PAIR"), 8,
                        PropModeReplace, bytes.data(), static_cast<int>(bytes.size()));
    }
    if (x.request(x.atom("MULTIPLE"), noProperty ? None : listProperty, CurrentTime) == None) {
        std::puts("refused");
        return 0;
    }
    const std::vector<long> answer = x.read(listProperty, false).items;
    int converted = 0;
    int none = 0;
    for (std::size_t i = 1; i < answer.size(); i += 2) {
        if (answer[i] == static_cast<long>(None)) {
            ++none;
            continue;
        }
        converted += x.read(static_cast<Atom>(answer[i]), false).type != None ? 1 : 0;
    }
    std::printf("%d converted %d none\n", converted, none);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const SelectionWindow x;
    if (!x.ok() || argc < 2) {
        std::fputs("selection_client: no display or no command\n", stderr);
        return 2;
    }
    const std::string command = argv[1];
    int status = 0;
    if (command == "time") {
        std::printf("%lu\n", x.serverTime());
    } else if (command == "convert" && argc == 4) {
        const Atom property = x.atom("TEST_ANSWER");
        if (x.request(x.atom(argv[2]), property, std::strtoul(argv[3], nullptr, 10)) == None) {
            std::puts("refused");
        } else {
            std::printf("%s\n", x.read(property, false).bytes.c_str());
        }
    } else if (command == "multiple" && argc >= 5) {
        status = multiple(x, std::atoi(argv[2]), std::atoi(argv[3]), argv[4],
                          argc == 6 && std::strcmp(argv[5], "none") == 0);
    } else {
        std::fputs("selection_client: unknown command\n", stderr);
        status = 2;
    }
    return status;
}
