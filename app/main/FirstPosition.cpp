/*
 * Walks the diagonal cascade from START in STEP-pixel steps and takes the first place that no
 * other window's corner is near.
 */
#include "FirstPosition.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool standsAt(const std::vector<Point>& others, Point place) {
    return std::any_of(others.begin(), others.end(), [place](Point corner) {
        return 2 * std::abs(corner.x - place.x) < FirstPosition::STEP &&
               2 * std::abs(corner.y - place.y) < FirstPosition::STEP;
    });
}

} // namespace

Point FirstPosition::choose(Size screen, Size window, const std::vector<Point>& others) {
    // START is tried even when the window does not fit the screen; later places are tried only
    // while the window fits whole.
    for (Point place = START; place == START || (place.x + window.width <= screen.width &&
                                                 place.y + window.height <= screen.height);
         place = {place.x + STEP, place.y + STEP}) {
        if (!standsAt(others, place)) {
            return place;
        }
    }
    return START;
}
