/*
 * Picks the clock in use: the installed one if any, else the backend's real clock.
 */
#include "Clock.h"

#include "ToolkitBackend.h"

namespace {

Clock* installed = nullptr;

} // namespace

Clock& Clock::current() {
    if (installed != nullptr) {
        return *installed;
    }
    return ToolkitBackend::current().clock();
}

void Clock::install(Clock* clock) {
    installed = clock;
}
