#pragma once

#include "Clock.h"

#include <functional>
#include <map>
#include <utility>

// A clock that stands still until advance() moves it on, running every call
// that falls due in order of time (and of scheduling, for equal times).
class ManualClock final : public Clock {
public:
    int schedule(int millis, std::function<void()> fire) override;
    void cancel(int handle) override;

    // Moves time on by `millis`, running what falls due, including calls
    // that those calls schedule within the step.
    void advance(int millis);
    long long now() const { return now_; }
    bool idle() const { return pending_.empty(); }

private:
    long long now_ = 0;
    int last_ = 0;
    // (due time, handle) -> call
    std::map<std::pair<long long, int>, std::function<void()>> pending_;
};
