#pragma once

#include <functional>

// The source of time for delayed work on the event thread (repeat steps,
// delays). The real clock runs on the backend's timers; a test installs a ManualClock
// and moves time on itself, so timed behaviour is checked without waiting.
class Clock {
public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock() = default;

    // Calls `fire` once, `millis` milliseconds from now, on the event thread.
    // Returns a handle for cancel().
    virtual int schedule(int millis, std::function<void()> fire) = 0;
    // Forgets a scheduled call that has not run yet.
    virtual void cancel(int handle) = 0;

    // The clock in use: the installed one, else the real clock.
    static Clock& current();
    // Installs `clock` (not owned); null goes back to the real clock.
    static void install(Clock* clock);
};
