#pragma once

#include "RvButton.h"
#include "ToolkitDriver.h"
#include "WidgetTestSupport.h"

#include <memory>
#include <vector>

// A window with one button at window (14, 33), 60 x 24, and room around it.
struct ButtonScene {
    explicit ButtonScene(std::unique_ptr<RvButton> b) : button(window.add(std::move(b))) {
        window.reshape(0, 0, 200, 120);
        button.reshape(14, 33, 60, 24);
        window.show();
    }
    std::vector<RecordingWindow::Seen> buttonEvents() const {
        return window.only({RvButton::MOUSE_ENTER, RvButton::MOUSE_EXIT, RvButton::BUTTON_UP,
                            RvButton::BUTTON_DOWN});
    }

    RecordingWindow window;
    RvButton& button;
};

enum class Step { Over, Off, Press, Release };

// Moves the pointer over the button or off it, and presses and releases
// where the pointer is (window positions).
inline void run(ButtonScene& s, const std::vector<Step>& steps) {
    Point where{150, 90};
    for (Step step : steps) {
        switch (step) {
        case Step::Over:
            where = {40, 45};
            drive().mouseMove(s.window, where);
            break;
        case Step::Off:
            where = {150, 90};
            drive().mouseMove(s.window, where);
            break;
        case Step::Press:
            drive().mousePress(s.window, where);
            break;
        case Step::Release:
            drive().mouseRelease(s.window, where);
            break;
        }
    }
}
