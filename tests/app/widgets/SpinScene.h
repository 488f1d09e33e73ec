#pragma once

#include "DialogTestSupport.h"
#include "ManualClock.h"
#include "NumField.h"
#include "TextField.h"
#include "ToolkitDriver.h"
#include "WidgetTestSupport.h"

#include <cstddef>
#include <memory>
#include <string>

// A spin field at window (14, 33), 72 x 24, driven with real mouse and keys
// and a clock that moves only when told.
struct SpinScene {
    SpinScene() : spin(window.add(std::make_unique<NumField>(nullptr, nullptr))) {
        Clock::install(&clock);
        window.reshape(0, 0, 200, 100);
        spin.reshape(14, 33, 72, 24);
        window.show();
        field = &childOf<TextField>(spin);
    }
    ~SpinScene() { Clock::install(nullptr); }

    // Up arrow: window (14 + 55 + 8, 33 + 6); down arrow 12 lower.
    static Point arrow(bool up) { return {14 + 63, 33 + (up ? 6 : 18)}; }
    void press(bool up) {
        drive().mouseMove(window, arrow(up));
        drive().mousePress(window, arrow(up));
    }
    void release(bool up) { drive().mouseRelease(window, arrow(up)); }
    void click(bool up) {
        press(up);
        release(up);
    }
    std::size_t changes() const { return window.only({NumField::VALUE_CHANGED}).size(); }
    std::u16string text() const { return field->getText(); }

    ManualClock clock;
    RecordingWindow window;
    NumField& spin;
    TextField* field = nullptr;
};
