/*
 * Keeps pending calls in a map ordered by due time, then by handle, so advance() always takes the
 * earliest first and breaks ties in scheduling order.
 */
#include "ManualClock.h"

#include <algorithm>

int ManualClock::schedule(int millis, std::function<void()> fire) {
    const int handle = ++last_;
    pending_.emplace(std::make_pair(now_ + std::max(millis, 0), handle), std::move(fire));
    return handle;
}

void ManualClock::cancel(int handle) {
    std::erase_if(pending_, [handle](const auto& entry) { return entry.first.second == handle; });
}

void ManualClock::advance(int millis) {
    const long long until = now_ + std::max(millis, 0);
    while (!pending_.empty() && pending_.begin()->first.first <= until) {
        const auto first = pending_.begin();
        // While a call runs, now_ is its own due time, so calls it schedules can still fall due
        // within this step.
        now_ = first->first.first;
        auto fire = std::move(first->second);
        pending_.erase(first);
        fire();
    }
    now_ = until;
}
