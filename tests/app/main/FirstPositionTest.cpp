/*
 * Checks where FirstPosition::choose opens a new window, given the screen size, the window size
 * and the top-left corners of other copies' windows. The cases show a cascade of 20-pixel steps
 * from the corner, with the first free place chosen, even before a gap. A place counts as taken
 * when another corner lies within 9 pixels of it on each axis, as with {3, 8} and {-9, 9}.
 */
#include "FirstPosition.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FirstPosition, AnotherCopysWindowMovesTheNewOneAlongTheCascade) {
    const Size screen{1024, 768};
    const Size window{400, 120};
    struct Case {
        const char* what;
        std::vector<Point> others;
        Point chosen;
    };
    const Case cases[] = {
        {"no other window", {}, {0, 0}},
        {"one at the corner", {{0, 0}}, {20, 20}},
        {"two along the cascade", {{0, 0}, {20, 20}}, {40, 40}},
        {"in another order", {{20, 20}, {40, 40}, {0, 0}}, {60, 60}},
        {"one moved a little by its frame", {{3, 8}}, {20, 20}},
        {"one half a step from the corner", {{10, 0}}, {0, 0}},
        {"one near the first step", {{29, 11}}, {0, 0}},
        {"one near the corner and one near the first step", {{-9, 9}, {29, 11}}, {40, 40}},
        {"a gap along the cascade", {{0, 0}, {40, 40}}, {20, 20}},
        {"one elsewhere", {{500, 300}}, {0, 0}},
        {"only a later place taken", {{20, 20}}, {0, 0}},
    };
    // SCOPED_TRACE puts the case's words on any failure, since all cases share one expectation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FirstPosition::choose(screen, window, c.others), c.chosen);
    }
}

TEST(FirstPosition, TheCascadeStaysOnTheScreen) {
    // Room for the corner and two steps: 40 + 100 fits 140, 60 + 100 does not.
    const Size screen{200, 140};
    const Size window{100, 100};
    EXPECT_EQ(FirstPosition::choose(screen, window, {{0, 0}, {20, 20}}), (Point{40, 40}));
    // With the next step at 60, the window would end at 160, past 140, so it falls back to the
    // corner.
    EXPECT_EQ(FirstPosition::choose(screen, window, {{0, 0}, {20, 20}, {40, 40}}), (Point{0, 0}));
    // A window larger than the screen opens at the corner, or nowhere else.
    EXPECT_EQ(FirstPosition::choose({50, 50}, window, {}), (Point{0, 0}));
    // The corner is used even though it is taken, because no step fits.
    EXPECT_EQ(FirstPosition::choose({50, 50}, window, {{0, 0}}), (Point{0, 0}));
}

} // namespace
