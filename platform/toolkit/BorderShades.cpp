/*
 * Computes border shades by scaling each channel, darker by 0.7 and brighter by 1/0.7.
 */
#include "BorderShades.h"

#include <algorithm>

namespace {

int scaleDown(int channel) {
    return static_cast<int>(channel * 0.7);
}

int scaleUp(int channel) {
    // Worked numbers: 100 becomes 142, and 200 gives 285.7, which is capped to 255.
    return std::min(255, static_cast<int>(channel / 0.7));
}

} // namespace

Color darker(Color c) {
    return Color(scaleDown(c.red), scaleDown(c.green), scaleDown(c.blue));
}

Color brighter(Color c) {
    return Color(scaleUp(c.red), scaleUp(c.green), scaleUp(c.blue));
}
