/*
 * Checks noticePlacement, which places a notice box's client area so that its middle pixel sits on
 * the owner's middle pixel. It then moves the frame so that the whole framed box lies on the free
 * area, keeping the left and top edges on it when the box is too large. The result is the corner
 * of the frame, not of the client area.
 */
#include "NoticePlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const Rect kScreen{0, 0, 1024, 768};

// Insets are top, left, bottom, right: in the framed case, the client corner 200,200 less left 3
// and top 23 gives 197,177.
struct Case {
    std::string what;
    Rect owner;   // client area
    Size box;     // client size
    Insets frame; // of the box
    Rect free;
    Point expected; // the frame's corner
};

TEST(NoticePlacement, CentresOverTheOwnerAndKeepsTheWholeBoxOnTheFreeArea) {
    // Left of the origin a middle falls between pixels: owner -301..-2 has its middle at -151.5,
    // taken as -151, and subtracting the box's 49 gives -200.
    const Case cases[] = {
        // Middle pixels coincide: owner 101..400 (middle 250), box 100 wide
        // (middle at its 49th pixel): left 201.
        {"centred, no frame", {101, 51, 300, 200}, {100, 50}, {}, kScreen, {201, 126}},
        {"odd and even sizes", {100, 100, 301, 201}, {101, 51}, {}, kScreen, {200, 175}},
        // The client areas are centred; the frame's corner lies outside.
        {"centred, with a frame",
         {100, 100, 400, 300},
         {200, 100},
         {23, 3, 3, 3},
         kScreen,
         {197, 177}},
        {"kept off the left and top edges",
         {-300, -200, 200, 100},
         {300, 200},
         {20, 2, 2, 2},
         kScreen,
         {0, 0}},
        {"kept off the right and bottom edges (frame included)",
         {900, 700, 200, 100},
         {300, 200},
         {20, 2, 2, 2},
         kScreen,
         {1024 - 304, 768 - 222}},
        {"on the free area, not the screen: a task bar at the bottom",
         {412, 700, 200, 60},
         {100, 100},
         {},
         {0, 0, 1024, 728},
         {462, 628}},
        {"larger than the free area: its left and top edges",
         {0, 0, 1024, 768},
         {2000, 1000},
         {},
         {10, 20, 1000, 700},
         {10, 20}},
        {"on a second monitor left of the first",
         {-900, 100, 400, 300},
         {200, 100},
         {},
         {-1280, 0, 1280, 1024},
         {-799, 200}},
        {"middles rounded towards zero left of the origin",
         {-301, 0, 300, 100},
         {100, 50},
         {},
         {-1280, 0, 2304, 768},
         {-200, 25}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(noticePlacement(c.owner, c.box, c.frame, c.free), c.expected) << c.what;
    }
}

} // namespace
