#pragma once

#include "Clock.h"

#include "WindowsHeaders.h"

#include <map>

// The real clock: one-shot timers of the Windows API on a window of ours,
// so they fire in every message loop of the thread (a modal dialog's and a
// message box's too).
class Win32Clock final : public Clock {
public:
    explicit Win32Clock(HWND target) : target_(target) {}
    ~Win32Clock() override;

    int schedule(int millis, std::function<void()> fire) override;
    void cancel(int handle) override;
    // The target window's WM_TIMER.
    void fired(UINT_PTR handle);

private:
    HWND target_;
    int last_ = 0;
    std::map<int, std::function<void()>> timers_;
};
