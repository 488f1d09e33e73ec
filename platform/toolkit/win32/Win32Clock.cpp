#include "Win32Clock.h"

#include <utility>

Win32Clock::~Win32Clock() {
    for (const auto& [handle, fire] : timers_) {
        KillTimer(target_, static_cast<UINT_PTR>(handle));
    }
}

int Win32Clock::schedule(int millis, std::function<void()> fire) {
    // Handles stay positive: timer id 0 means none.
    last_ = last_ == 0x7FFFFFFF ? 1 : last_ + 1;
    const int handle = last_;
    timers_[handle] = std::move(fire);
    SetTimer(target_, static_cast<UINT_PTR>(handle), static_cast<UINT>(millis < 0 ? 0 : millis),
             nullptr);
    return handle;
}

void Win32Clock::cancel(int handle) {
    if (timers_.erase(handle) > 0) {
        KillTimer(target_, static_cast<UINT_PTR>(handle));
    }
}

void Win32Clock::fired(UINT_PTR handle) {
    // One shot: the timer goes before its work runs, which may schedule anew.
    KillTimer(target_, handle);
    const auto it = timers_.find(static_cast<int>(handle));
    if (it == timers_.end()) {
        return;
    }
    const std::function<void()> fire = std::move(it->second);
    timers_.erase(it);
    fire();
}
