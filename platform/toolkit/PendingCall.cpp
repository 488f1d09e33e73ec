#include "PendingCall.h"

#include "Clock.h"

#include <utility>

PendingCall::~PendingCall() {
    cancel();
}

void PendingCall::schedule(int millis, std::function<void()> fire) {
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

void PendingCall::cancel() {
    if (clock_ != nullptr) {
        clock_->cancel(handle_);
        clock_ = nullptr;
    }
}
