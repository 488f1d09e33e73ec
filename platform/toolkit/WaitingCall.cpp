#include "WaitingCall.h"

#include "Clock.h"

#include <utility>

WaitingCall::~WaitingCall() {
    cancel();
}

void WaitingCall::schedule(int millis, std::function<void()> fire) {
    cancel();
    // The clock that takes the call is the one to cancel it on, even if a
    // test installs another meanwhile.
    clock_ = &Clock::current();
    handle_ = clock_->schedule(millis, [this, fire = std::move(fire)] {
        // No longer pending while it runs, so it may schedule anew.
        clock_ = nullptr;
        fire();
    });
}

void WaitingCall::cancel() {
    if (clock_ != nullptr) {
        clock_->cancel(handle_);
        clock_ = nullptr;
    }
}
