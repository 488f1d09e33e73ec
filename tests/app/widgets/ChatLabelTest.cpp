/*
 * Tests how ChatLabel paints, by grabbing its pixels through the driver. Each LabelScene builds a
 * window holding one label styled as the status line, and each test checks the frame colours, the
 * ink box of the text or an arrow, the text's baseline, the preferred size or focus. Ink is
 * searched only inside the interior {1, 1, w - 2, h - 2}, so the one-pixel frame never counts as
 * text.
 */
#include "ChatLabel.h"

#include "ToolkitDriver.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

const Color kStatusBg(0, 36, 74);
const Color kWhite(255, 255, 255);
const Color kBlack(0, 0, 0);
// The colour of the frame's right and bottom edges; the top and left edges are white.
const Color kShadow(134, 134, 134);

// The lowest row of a box of ink.
int bottom(const Rect& ink) {
    // For example, ink at y = 5 with height 8 covers rows 5 to 12, so this returns 12.
    return ink.y + ink.height - 1;
}

// The main window's status line: "Kész." in white on (0, 36, 74), SansSerif 10.
struct LabelScene {
    // The default label text can be replaced by passing a label built another way, as the arrow
    // test does.
    LabelScene(int w, int h, std::unique_ptr<ChatLabel> l = std::make_unique<ChatLabel>(u"Kész."))
        : label(window.add(std::move(l))) {
        window.reshape(0, 0, 300, 120);
        label.setFont(Font(u"SansSerif", Font::PLAIN, 10));
        label.setForeground(kWhite);
        label.setBackground(kStatusBg);
        // Grabs are in the label's own coordinates, so the tests index pixels from its corner and
        // not from (10, 30).
        label.reshape(10, 30, w, h);
        window.show();
    }
    // Declared before the label so that it is constructed first; the label's initializer calls
    // window.add, and the window owns the label that the reference points at.
    RecordingWindow window;
    ChatLabel& label;
};

TEST(ChatLabel, StatusLineAtRestShowsWhiteTextInARaisedFrame) {
    LabelScene s(120, 17);
    const Snapshot img = drive().grab(s.label);
    EXPECT_EQ(img.pixel(0, 0), kWhite);
    EXPECT_EQ(img.pixel(0, 16), kWhite);
    // The top-right corner is shadow and the bottom-left is white, so each corner belongs to the
    // right or bottom edge only where both meet it.
    EXPECT_EQ(img.pixel(119, 0), kShadow);
    EXPECT_EQ(img.pixel(119, 16), kShadow);
    EXPECT_EQ(img.pixel(60, 0), kWhite);   // top edge
    EXPECT_EQ(img.pixel(60, 16), kShadow); // bottom edge
    EXPECT_EQ(img.pixel(1, 1), kStatusBg);
    // The text is white ink starting near x = 2.
    const Rect ink = img.inkBox(kWhite, {1, 1, 118, 15});
    ASSERT_NE(ink, Rect{});
    EXPECT_GE(ink.x, 2);
    EXPECT_LE(ink.x, 4);
}

TEST(ChatLabel, EmptyTextPaintsOnlyBackgroundAndFrame) {
    // A width of 80 and height 17 leave the interior x 1 to 78 and y 1 to 15, which the loops
    // cover.
    LabelScene s(80, 17);
    s.label.setText(u"");
    const Snapshot img = drive().grab(s.label);
    for (int y = 1; y < 16; ++y) {
        for (int x = 1; x < 79; ++x) {
            ASSERT_EQ(img.pixel(x, y), kStatusBg) << x << "," << y;
        }
    }
}

TEST(ChatLabel, BaselineFollowsTheShiftFormula) {
    // The ink of "E" keeps one offset from ((h + ascent) >> 1) - 1 at every
    // height.
    const FontMetrics fm(Font(u"SansSerif", Font::PLAIN, 10));
    std::optional<int> offset;
    for (int h = 14; h <= 21; ++h) {
        LabelScene s(60, h);
        s.label.setText(u"E");
        // The search area excludes the frame rows 0 and h - 1 at every height.
        const Rect ink = drive().grab(s.label).inkBox(kWhite, {1, 1, 58, h - 2});
        ASSERT_NE(ink, Rect{});
        // For an ascent of 10 and h = 17, (17 + 10) >> 1 = 13 and minus 1 gives 12, so an ink
        // bottom of 11 gives here = -1.
        const int here = bottom(ink) - (((h + fm.getAscent()) >> 1) - 1);
        if (!offset) {
            offset = here;
        }
        EXPECT_EQ(here, *offset) << h;
    }
    // The bottom of the "E" is one row above the row the formula gives.
    EXPECT_EQ(*offset, -1); // "E" stands on the baseline row's upper neighbour
}

TEST(ChatLabel, ColourCodesSwitchTheInkAndCountInThePreferredWidth) {
    LabelScene s(120, 17);
    // The "x" stays in the foreground white and the code switches what follows to red, so both
    // colours must appear.
    s.label.setText(u"x$FF0000$y$ $z");
    const Snapshot img = drive().grab(s.label);
    EXPECT_NE(img.inkBox(Color(255, 0, 0), {1, 1, 118, 15}), Rect{});
    EXPECT_NE(img.inkBox(kWhite, {1, 1, 118, 15}), Rect{});
    const FontMetrics fm(Font(u"SansSerif", Font::PLAIN, 10));
    s.label.setText(u"$FF0000$a");
    // The width measures the raw string with its colour code characters included, and the height
    // adds 4 to the font height.
    EXPECT_EQ(s.label.preferredSize(), (Size{fm.stringWidth(u"$FF0000$a"), fm.getHeight() + 4}));
}

TEST(ChatLabel, ArrowsPointUpAndDown) {
    const int w = 100;
    const int h = 20; // h / 2 = 10
    for (int type : {ChatLabel::ARROW_UP, ChatLabel::ARROW_DOWN}) {
        LabelScene s(w, h, std::make_unique<ChatLabel>(u"", type));
        const Snapshot img = drive().grab(s.label);
        // For h = 20, the up arrow runs from apex row 6 to base row 13 and the down arrow from
        // base row 7 to apex row 14; both fill 8 rows.
        const int apex = type == ChatLabel::ARROW_UP ? 6 : 14;
        const int base = type == ChatLabel::ARROW_UP ? 13 : 7;
        EXPECT_EQ(img.inkBox(kBlack, {0, 0, w, h}), (Rect{w - 19, std::min(apex, base), 15, 8}))
            << type;
        // The ink spans x = w - 19 to w - 5, so its middle column is w - 12, the only black pixel
        // in the apex row.
        EXPECT_EQ(img.pixel(w - 12, apex), kBlack);
        EXPECT_NE(img.pixel(w - 13, apex), kBlack);
        for (int x = w - 19; x <= w - 5; ++x) {
            EXPECT_EQ(img.pixel(x, base), kBlack) << x;
        }
    }
    // Type values other than the two arrow kinds paint no arrow.
    for (int type : {0, 3}) {
        LabelScene s(w, h, std::make_unique<ChatLabel>(u"", type));
        EXPECT_EQ(drive().grab(s.label).inkBox(kBlack, {0, 0, w, h}), Rect{}) << type;
    }
}

TEST(ChatLabel, NeverTakesTheFocus) {
    // Built without any window, so focus traversal is a property of the label alone.
    ChatLabel label(u"Kész.");
    EXPECT_FALSE(label.isFocusTraversable());
}

} // namespace
