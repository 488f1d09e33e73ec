/*
 * Checks the Clock interface in its two forms. A ManualClock installed as current runs scheduled
 * calls only when advanced; the clock in place without one runs them from the toolkit's event
 * loop. Both tests cancel a call by the id that schedule returns.
 */
#include "Clock.h"

#include "ManualClock.h"
#include "ToolkitDriver.h"

#include <chrono>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ClockTest, AManualClockRunsDueCallsInTimeOrderAndSkipsCancelledOnes) {
    ManualClock clock;
    Clock::install(&clock);
    std::vector<int> ran;
    // A call scheduled from within a running call counts its delay from when it runs: 200 + 70 =
    // 270.
    Clock::current().schedule(200, [&] {
        ran.push_back(200);
        Clock::current().schedule(70, [&] { ran.push_back(270); });
    });
    const int dropped = Clock::current().schedule(100, [&] { ran.push_back(100); });
    Clock::current().schedule(50, [&] { ran.push_back(50); });
    Clock::current().cancel(dropped);

    // Advancing by 199 runs only the 50 ms call, and the cancelled 100 ms call never runs.
    clock.advance(199);
    EXPECT_EQ(ran, (std::vector<int>{50}));
    clock.advance(1);
    EXPECT_EQ(ran, (std::vector<int>{50, 200}));
    clock.advance(70);
    EXPECT_EQ(ran, (std::vector<int>{50, 200, 270}));
    EXPECT_TRUE(clock.idle());
    // Uninstalling puts the clock back for the next test, which uses Clock::current() without
    // installing one.
    Clock::install(nullptr);
}

TEST(ClockTest, TheRealClockRunsACallOnTheEventLoopUnlessCancelled) {
    bool ran = false;
    bool cancelledRan = false;
    const int cancelled = Clock::current().schedule(1, [&] { cancelledRan = true; });
    Clock::current().schedule(1, [&] { ran = true; });
    Clock::current().cancel(cancelled);
    EXPECT_FALSE(ran); // never synchronously

    // The event loop is driven in short waits until the call runs, for at most ten seconds.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ran && std::chrono::steady_clock::now() < patience) {
        drive().wait(5);
    }
    EXPECT_TRUE(ran);
    EXPECT_FALSE(cancelledRan);
}

} // namespace
