/*
 * Checks how HeldModifiers turns the four held keys into Event mask bits: bits() gives each held
 * key its own mask, and typingBits() gives the same except that Control and Alt held together both
 * drop out, leaving only Shift and Meta.
 */
#include "HeldModifiers.h"

#include "Event.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row: the held flags in the order shift, control, alt, meta, as the trace prints them, then
// the two masks expected.
struct HeldCase {
    HeldModifiers held;
    int bits;
    int typingBits;
};

TEST(HeldModifiers, BitsAndTheThirdLevelOfTyping) {
    constexpr int S = Event::SHIFT_MASK, C = Event::CTRL_MASK, M = Event::META_MASK,
                  A = Event::ALT_MASK;
    const std::vector<HeldCase> cases = {
        {{false, false, false, false}, 0, 0},
        {{true, false, false, false}, S, S},
        {{false, true, false, false}, C, C},
        {{false, false, true, false}, A, A},
        {{false, false, false, true}, M, M},
        // Control and Alt together type a third-level character (AltGr).
        {{false, true, true, false}, C | A, 0},
        {{true, true, true, true}, S | C | A | M, S | M},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.held.shift << c.held.control << c.held.alt << c.held.meta);
        EXPECT_EQ(c.held.bits(), c.bits);
        EXPECT_EQ(c.held.typingBits(), c.typingBits);
    }
}

} // namespace
