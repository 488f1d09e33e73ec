#pragma once

#include <functional>

class Clock;

// One call waiting on the clock in use (Clock::current()): scheduling anew
// replaces a call that has not run yet, and the call is forgotten when its
// owner goes away, so it never runs on an owner that is gone.
class WaitingCall final {
public:
    WaitingCall() = default;
    ~WaitingCall();
    WaitingCall(const WaitingCall&) = delete;
    WaitingCall& operator=(const WaitingCall&) = delete;

    // Runs `fire` once, `millis` milliseconds from now, on the event thread.
    void schedule(int millis, std::function<void()> fire);
    // Forgets the call if it has not run yet.
    void cancel();
    bool pending() const { return clock_ != nullptr; }

private:
    Clock* clock_ = nullptr; // the clock that holds the call, while it waits
    int handle_ = 0;
};
