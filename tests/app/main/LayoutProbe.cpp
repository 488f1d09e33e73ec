// Prints where the main window's controls are, for the tests that drive the
// real program from outside: "NAME X Y" per line, X and Y the centre of the
// control in the window's client area. Builds the window offscreen in the
// given working directory, so the fonts and pictures are those the program
// uses there.
#include "RavolaFrame.h"

#include "ChatText.h"
#include "MethodButtons.h"
#include "RvButton.h"

#include "QtBackend.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <iostream>

struct RavolaFrameProbe {
    static void print(RavolaFrame& f) {
        const std::pair<const char*, Component*> controls[] = {
            {"close", f.buttClose}, {"method3", &f.buttRend->button(3)},
            {"input", f.textField}, {"colour1", f.buttCol1},
            {"help", f.buttHelp},
        };
        for (const auto& [name, c] : controls) {
            const Rect b = c->bounds();
            std::cout << name << ' ' << b.x + b.width / 2 - Window::windowInsets.left << ' '
                      << b.y + b.height / 2 - Window::windowInsets.top << '\n';
        }
    }
};

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QtBackend backend;
    ToolkitBackend::install(&backend);
    if (argc > 1) {
        std::filesystem::current_path(argv[1]);
    }
    RavolaFrame frame;
    frame.validate();
    RavolaFrameProbe::print(frame);
    return 0;
}
