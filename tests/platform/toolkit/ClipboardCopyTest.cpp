/*
 * Tests a clipboard copy that keeps retrying while another program holds the clipboard open, with
 * time driven by a manual clock. The HeldClipboard fixture puts kBefore on the clipboard, installs
 * its ManualClock as the current clock, then creates a BusyClipboard whose held flag the tests set
 * and clear. Each test starts a ClipboardCopy, advances the clock far past the patience, then
 * checks what the callback told, at what time, and what the clipboard holds. The first test checks
 * the retry schedule alone.
 */
#include "ClipboardCopy.h"

#include "BusyClipboard.h"
#include "Clock.h"
#include "ManualClock.h"
#include "Toolkit.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const std::u16string kBefore = u"előtte";

// The clipboard holds kBefore, then another program holds it open; the
// clock stands still until the test moves it.
struct HeldClipboard : ::testing::Test {
    void SetUp() override {
        // The clipboard is written before the BusyClipboard exists, so nothing holds it yet.
        ASSERT_TRUE(Toolkit::setClipboardText(kBefore));
        Clock::install(&clock);
        busy = std::make_unique<BusyClipboard>();
    }
    void TearDown() override {
        busy.reset();
        Clock::install(nullptr);
    }
    // Lets go of the clipboard `millis` from now.
    void releaseAfter(int millis) {
        // Clearing held happens inside a callback on the installed clock, so it fires only when
        // the test advances that clock past now + millis.
        clock.schedule(millis, [this] { busy->held = false; });
    }

    ManualClock clock;
    std::unique_ptr<BusyClipboard> busy;
};

// What a copy told and when.
struct Told {
    bool copied;
    long long at;
};

// Sums the delays from nextDelay, starting at 0, until it answers nothing. The 100-attempt cap
// stops the test if the schedule never ends. The first gaps are 10, 10, 20 and 40, no gap is over
// 200, and the sum lands on PATIENCE_MILLIS.
TEST(ClipboardCopyRetry, AttemptsCloselyAtFirstThenEvenlyUntilThePatienceIsSpent) {
    std::vector<int> attempts{0};
    while (const std::optional<int> delay = ClipboardCopy::nextDelay(attempts.back())) {
        ASSERT_GT(*delay, 0);
        attempts.push_back(attempts.back() + *delay);
        ASSERT_LT(attempts.size(), 100U);
    }
    // A holder of a moment is caught within a few milliseconds of letting
    // go, a long one within a fifth of a second; the last attempt falls at
    // the end of the patience, a few seconds.
    EXPECT_EQ(std::vector<int>(attempts.begin(), attempts.begin() + 5),
              (std::vector<int>{0, 10, 20, 40, 80}));
    for (std::size_t k = 1; k < attempts.size(); ++k) {
        EXPECT_LE(attempts[k] - attempts[k - 1], 200) << attempts[k];
    }
    EXPECT_EQ(attempts.back(), ClipboardCopy::PATIENCE_MILLIS);
    EXPECT_GE(ClipboardCopy::PATIENCE_MILLIS, 2000);
    EXPECT_LE(ClipboardCopy::PATIENCE_MILLIS, 5000);
}

TEST_F(HeldClipboard, ACopyLandsOnceTheHolderLetsGoWithinThePatienceElseItIsRefused) {
    struct Case {
        int heldFor; // -1: for good
        bool copied;
    };
    // Together, the 3000-true and 3001-false cases pass only when the last attempt falls at 3000
    // ms. A held time of -1 schedules no release at all.
    const Case cases[] = {{0, true},    {5, true},    {15, true},    {700, true},
                          {2999, true}, {3000, true}, {3001, false}, {-1, false}};
    for (const Case& c : cases) {
        // The second advance at the end of each round drains whatever it left scheduled, so every
        // round starts with an idle clock.
        ASSERT_TRUE(clock.idle());
        busy->held = true;
        busy->refused = 0;
        if (c.heldFor == 0) {
            busy->held = false;
        } else if (c.heldFor > 0) {
            releaseAfter(c.heldFor);
        }
        const long long started = clock.now();
        std::vector<Told> told;
        ClipboardCopy copy;
        copy.start(u"új sor", [&](bool copied) { told.push_back({copied, clock.now()}); });
        // A copy that lands on its first attempt has already told by the time start returns, so it
        // is no longer trying.
        EXPECT_EQ(copy.trying(), told.empty());
        // 10000 ms is beyond both the latest release and the patience, so every case has told by
        // now.
        clock.advance(10000);
        ASSERT_EQ(told.size(), 1U) << c.heldFor;
        EXPECT_EQ(told[0].copied, c.copied) << c.heldFor;
        EXPECT_FALSE(copy.trying());
        const long long took = told[0].at - started;
        if (c.copied) {
            EXPECT_EQ(Utf8::encode(Toolkit::getClipboardText()), "új sor") << c.heldFor;
            // Caught soon after the holder let go, never before.
            EXPECT_GE(took, c.heldFor);
            // The copy lands no earlier than the release and no later than the largest gap between
            // attempts (200) after it.
            EXPECT_LE(took, c.heldFor + 200);
        } else {
            EXPECT_EQ(Toolkit::getClipboardText(), kBefore) << c.heldFor;
            EXPECT_EQ(took, ClipboardCopy::PATIENCE_MILLIS);
            EXPECT_GT(busy->refused, 10);
        }
        busy->held = false;
        // The clipboard is released before kBefore is restored, so the write can get through.
        ASSERT_TRUE(Toolkit::setClipboardText(kBefore));
        clock.advance(10000); // a release still due
    }
}

// The second start comes at 500 ms and the release at 600 ms. The first callback is never told,
// not even with false, and only the second text lands.
TEST_F(HeldClipboard, ANewCopyTakesThePlaceOfOneStillTrying) {
    std::vector<std::u16string> told;
    ClipboardCopy copy;
    copy.start(u"első", [&](bool) { told.push_back(u"első"); });
    clock.advance(500);
    copy.start(u"második", [&](bool copied) { told.push_back(copied ? u"második" : u"-"); });
    releaseAfter(100);
    clock.advance(10000);
    EXPECT_EQ(told, (std::vector<std::u16string>{u"második"}));
    EXPECT_EQ(Utf8::encode(Toolkit::getClipboardText()), "második");
}

// Both cancel and destroying the copy are checked. Neither tells, the refusal count stays
// unchanged, nothing stays scheduled, and the clipboard keeps kBefore.
TEST_F(HeldClipboard, ACopyGivenUpOrGoneTellsNothingAndTriesNoMore) {
    for (const bool gone : {false, true}) {
        int told = 0;
        std::optional<ClipboardCopy> copy(std::in_place);
        copy->start(u"elveszett", [&](bool) { ++told; });
        clock.advance(300);
        if (gone) {
            copy.reset();
        } else {
            copy->cancel();
            EXPECT_FALSE(copy->trying());
        }
        const int refused = busy->refused;
        releaseAfter(100);
        clock.advance(10000);
        EXPECT_EQ(told, 0);
        EXPECT_EQ(busy->refused, refused);
        EXPECT_TRUE(clock.idle());
        EXPECT_EQ(Toolkit::getClipboardText(), kBefore);
        // The release in this round cleared held, so it is set again for the next round.
        busy->held = true;
    }
}

} // namespace
