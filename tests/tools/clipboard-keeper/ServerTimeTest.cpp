#include "ServerTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(ServerTime, ComparesAcrossTheWrapOfTheClock) {
    struct Case {
        std::uint32_t time;
        std::uint32_t since;
        bool current;
    };
    const std::vector<Case> cases = {
        {1000, 1000, true}, // the moment it was taken
        {1001, 1000, true},
        {999, 1000, false},
        // Across the wrap: 0x10 comes after 0xFFFFFF00, not before it.
        {0x10, 0xFFFFFF00, true},
        {0xFFFFFF00, 0x10, false},
        {0xFFFFFFFF, 0xFFFFFFFF, true},
        {0x00000001, 0xFFFFFFFF, true},
        // Half the clock's range apart: the later is the one just short of it.
        {0x7FFFFFFF, 0, true},
        {0x80000000, 1, true},
        {0x80000001, 1, false},
        {0x80000000, 0x80000001, false},
        // CurrentTime means "now" at any moment.
        {ServerTime::CURRENT, 1000, true},
        {ServerTime::CURRENT, 0xFFFFFF00, true},
        {ServerTime::CURRENT, 0x80000005, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServerTime::isAtOrAfter(c.time, c.since), c.current)
            << std::hex << c.time << " against " << c.since;
    }
}

} // namespace
