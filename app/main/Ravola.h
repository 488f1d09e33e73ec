#pragma once

#include "Panel.h"

#include <memory>
#include <string>
#include <vector>

class RavolaFrame;

// The application's entry: creates the main window and shows it.
class Ravola final : public Panel {
public:
    Ravola() = default;

    // Creates the one main window and shows it; the arguments are ignored.
    // From then on the application lives in the toolkit's event handling.
    static void main(const std::vector<std::u16string>& args);

    // The main window, once main has run.
    static RavolaFrame* frame() { return ravolaFrame.get(); }
    // Destroys the main window and lets go of the pictures (at the end of the
    // program, on the toolkit's thread, before the application object).
    static void release();

private:
    static std::unique_ptr<RavolaFrame> ravolaFrame;
};
