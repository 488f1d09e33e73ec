/*
 * Tests the button drawn as three rings around a fill with a caption or an image. It covers the
 * events the button sends its container for mouse and keys, and how radio buttons keep their
 * selection. It also checks the ring colours, the caption colour, how caption and image are
 * centred, the preferred size and focus handling. ButtonScene puts each button in a recording
 * window, and run() feeds it Over, Press, Off and Release steps. drive().grab() takes the pixels
 * that are compared against exact colours.
 */
#include "RvButton.h"

#include "ButtonScene.h"
#include "Image.h"
#include "Picture.h"
#include "ToolkitDriver.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using Seen = RecordingWindow::Seen;

// A blue fill that differs from every ring colour checked below, so pixels inside ring 2 show the
// fill alone.
const Color kFill(0, 0, 200);

// The lowest row of a box of ink.
int bottom(const Rect& ink) {
    // A box at y 7 with height 6 covers rows 7 to 12, so this gives 12.
    return ink.y + ink.height - 1;
}

struct PressCase {
    const char* what;
    bool radio;
    std::vector<Step> steps;
    std::vector<int> ids; // the button's events the container receives
    bool pressedAfter;
};

// For a push button, a release ends a click only over the button. Leaving sends MOUSE_EXIT and
// coming back sends MOUSE_ENTER, but neither case brings BUTTON_UP. A radio button stays pressed
// once pressed. A press while it is selected sends nothing, and its release sends BUTTON_UP even
// off the button.
TEST(RvButton, PressLeaveAndReleaseSequences) {
    using enum Step;
    const int enter = RvButton::MOUSE_ENTER, exit = RvButton::MOUSE_EXIT,
              down = RvButton::BUTTON_DOWN, up = RvButton::BUTTON_UP;
    const std::vector<PressCase> cases = {
        {"click", false, {Over, Press, Release}, {enter, down, up}, false},
        {"press, leave, release", false, {Over, Press, Off, Release}, {enter, down, exit}, false},
        {"press, leave, come back, release",
         false,
         {Over, Press, Off, Over, Release},
         {enter, down, exit, enter},
         false},
        {"radio click", true, {Over, Press, Release}, {enter, down, up}, true},
        {"radio pressed again",
         true,
         {Over, Press, Release, Press, Release},
         {enter, down, up, up},
         true},
        {"radio left while selected",
         true,
         {Over, Press, Release, Off},
         {enter, down, up, exit},
         true},
        {"radio press, leave, release",
         true,
         {Over, Press, Off, Release},
         {enter, down, exit, up},
         true},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonScene s(std::make_unique<RvButton>(Image::fromPicture(drive().picture(Snapshot())),
                                                 u"tip", u"id7", c.radio));
        run(s, c.steps);
        std::vector<int> ids;
        for (const Seen& e : s.buttonEvents()) {
            ids.push_back(e.id);
            EXPECT_EQ(e.target, &s.button);
            // MOUSE_ENTER carries the hover text, MOUSE_EXIT an empty string, and the press and
            // release events carry the button's id.
            EXPECT_EQ(e.arg, e.id == enter ? u"tip" : (e.id == exit ? u"" : u"id7"));
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(s.button.getState(), c.pressedAfter);
        // The button consumes the toolkit's press, release, enter and exit
        // itself; only moves and drags go on.
        for (const Seen& e : s.window.seen) {
            // Ids below MOUSE_ENTER are taken as the toolkit's own events; of those aimed at the
            // button, only moves and drags may reach the window.
            if (e.target == &s.button && e.id < RvButton::MOUSE_ENTER) {
                EXPECT_TRUE(e.id == Event::MOUSE_MOVE || e.id == Event::MOUSE_DRAG) << e.id;
            }
        }
    }
}

TEST(RvButton, TextButtonsUseTheirCaptionAsIdAndAnEmptyTipByDefault) {
    ButtonScene s(std::make_unique<RvButton>(u"Kilépés"));
    run(s, {Step::Over, Step::Press, Step::Release});
    const std::vector<Seen> expected = {{&s.button, RvButton::MOUSE_ENTER, u"", 0},
                                        {&s.button, RvButton::BUTTON_DOWN, u"Kilépés", 0},
                                        {&s.button, RvButton::BUTTON_UP, u"Kilépés", 0}};
    EXPECT_EQ(s.buttonEvents(), expected);
}

// setState changes what getState reports, and how the button draws, but sends no event for either
// value.
TEST(RvButton, SetStateSendsNothing) {
    ButtonScene s(std::make_unique<RvButton>(u"x", u"tip"));
    s.button.setState(true);
    EXPECT_TRUE(s.button.getState());
    s.button.setState(false);
    EXPECT_TRUE(s.buttonEvents().empty());
}

// Ring k of a w x h button: left column and top row in `light`, bottom row and
// right column in `dark`.
void expectRing(const Snapshot& img, int k, Color light, Color dark) {
    const int w = img.width();
    const int h = img.height();
    // The left column runs the full height, so it takes both left corners in light. The top row
    // stops one short, leaving the top-right corner to the dark right column, whose last row in
    // turn goes to the bottom row. For k 0 on a 60 x 24 image, the right column covers y 0 to 22
    // and the bottom row x 1 to 59.
    for (int y = k; y <= h - 1 - k; ++y) {
        EXPECT_EQ(img.pixel(k, y), light) << "left, ring " << k << " y " << y;
    }
    for (int x = k + 1; x <= w - 2 - k; ++x) {
        EXPECT_EQ(img.pixel(x, k), light) << "top, ring " << k << " x " << x;
    }
    for (int x = k + 1; x <= w - 1 - k; ++x) {
        EXPECT_EQ(img.pixel(x, h - 1 - k), dark) << "bottom, ring " << k << " x " << x;
    }
    for (int y = k; y <= h - 2 - k; ++y) {
        EXPECT_EQ(img.pixel(w - 1 - k, y), dark) << "right, ring " << k << " y " << y;
    }
}

TEST(RvButton, ThreeRingsRaisedAndPressed) {
    ButtonScene s(std::make_unique<RvButton>(u"", u"tip"));
    s.button.setButtonColor(kFill);
    // Without the focus, which the button takes as the window becomes active.
    ASSERT_TRUE(drive().waitActive(s.window));
    s.window.requestFocus();
    const Color grey(192, 192, 192);
    Snapshot img = drive().grab(s.button);
    // Raised: the outer ring is light grey over dark grey, the second white over a mid grey, and
    // the third plain grey. The fill starts at (3, 3) inside them.
    expectRing(img, 0, Color(191, 191, 191), Color(93, 93, 93));
    expectRing(img, 1, Color(255, 255, 255), Color(134, 134, 134));
    expectRing(img, 2, grey, grey);
    EXPECT_EQ(img.pixel(3, 3), kFill);
    EXPECT_EQ(img.pixel(56, 20), kFill);

    s.button.setState(true);
    img = drive().grab(s.button);
    // Pressing swaps the light and dark sides of rings 0 and 1, while ring 2 and the fill stay as
    // they were.
    expectRing(img, 0, Color(93, 93, 93), Color(191, 191, 191));
    expectRing(img, 1, Color(134, 134, 134), Color(255, 255, 255));
    expectRing(img, 2, grey, grey);
    EXPECT_EQ(img.pixel(3, 3), kFill);
}

TEST(RvButton, CaptionColourFollowsTheFillsBrightness) {
    struct Case {
        Color fill;
        Color caption;
    };
    // Each case pairs a fill with the caption colour the button must pick. A red of 154 alone
    // already gives black, while 153 in all three channels, or in blue alone, still gives white.
    const Case cases[] = {{Color(153, 153, 153), Color(255, 255, 255)},
                          {Color(154, 0, 0), Color(0, 0, 0)},
                          {Color(0, 0, 153), Color(255, 255, 255)},
                          {Color(0, 255, 0), Color(0, 0, 0)}};
    for (const Case& c : cases) {
        ButtonScene s(std::make_unique<RvButton>(u"Szín1", u"tip"));
        s.button.setButtonColor(c.fill);
        EXPECT_EQ(s.button.captionColor(), c.caption);
        const Snapshot img = drive().grab(s.button);
        // Some pixel inside the rings, from (3, 3) on, must have the caption colour; an empty box
        // means none does.
        EXPECT_NE(img.inkBox(c.caption, {3, 3, 54, 18}), Rect{});
    }
}

TEST(RvButton, CaptionIsCentredByTheShiftFormula) {
    // Across sizes, the caption's ink keeps one offset from the computed
    // left end (w - width + 1) >> 1 and baseline ((h + ascent) >> 1) - 1.
    std::optional<Point> offset;
    for (int w = 56; w <= 61; ++w) {
        for (int h = 22; h <= 25; ++h) {
            ButtonScene s(std::make_unique<RvButton>(u"Súgó", u""));
            s.button.reshape(14, 33, w, h);
            const FontMetrics fm(Font(u"Helvetica", Font::PLAIN, 12));
            // For example, with w 57 and a text 40 wide, x is 18 >> 1 = 9; with h 24 and ascent
            // 12, the baseline is (36 >> 1) - 1 = 17.
            const int x = (w - fm.stringWidth(u"Súgó") + 1) >> 1;
            const int baseline = ((h + fm.getAscent()) >> 1) - 1;
            const Rect ink = drive().grab(s.button).inkBox(Color(0, 0, 0), {3, 3, w - 6, h - 6});
            ASSERT_NE(ink, Rect{});
            // Ink never starts exactly at x or ends exactly on the baseline. So the first size's
            // difference becomes the reference, and each later size must repeat it; a formula off
            // by one for some odd width or height breaks the match.
            const Point here{ink.x - x, bottom(ink) - baseline};
            if (!offset) {
                offset = here;
            }
            EXPECT_EQ(here, *offset) << w << " x " << h;
        }
    }
}

// A 10 x 6 image gives a preferred size of 16 x 12. On the 31 x 20 button it sits at ((31 - 10) >>
// 1, (20 - 6) >> 1) = (10, 7), and pressing does not shift it.
TEST(RvButton, ImageIsCentredAndPreferredSizeAddsSix) {
    const Snapshot red(10, 6, std::vector<Color>(10 * 6, Color(255, 0, 0)));
    ButtonScene s(
        std::make_unique<RvButton>(Image::fromPicture(drive().picture(red)), u"", u"1", true));
    s.button.reshape(14, 33, 31, 20);
    EXPECT_EQ(s.button.preferredSize(), (Size{16, 12}));
    for (bool pressed : {false, true}) {
        s.button.setState(pressed);
        const Rect ink = drive().grab(s.button).inkBox(Color(255, 0, 0), {0, 0, 31, 20});
        EXPECT_EQ(ink, (Rect{10, 7, 10, 6})) << pressed;
    }
}

TEST(RvButton, MissingImageShowsNothing) {
    ButtonScene s(
        std::make_unique<RvButton>(Image::fromFile(u"/nonexistent/Button1.gif"), u"", u"1", true));
    // An image without size counts as -1 x -1.
    EXPECT_EQ(s.button.preferredSize(), (Size{5, 5}));
    const Snapshot img = drive().grab(s.button);
    const Color fill = s.window.getBackground();
    // Inside the rings only the window's background shows, since this button's fill colour is
    // never set and no image is drawn.
    for (int y = 3; y <= img.height() - 4; ++y) {
        for (int x = 3; x <= img.width() - 4; ++x) {
            ASSERT_EQ(img.pixel(x, y), fill) << x << "," << y;
        }
    }
}

TEST(RvButton, TextButtonPreferredSize) {
    RvButton button(u"Kilépés", u"");
    const FontMetrics fm(Font(u"Helvetica", Font::PLAIN, 12));
    // The caption's width and the font's height each gain 6, that is, three ring pixels on each
    // side.
    EXPECT_EQ(button.preferredSize(), (Size{fm.stringWidth(u"Kilépés") + 6, fm.getHeight() + 6}));
}

TEST(RvButton, SpaceAndEnterOnTheFocusedButtonClickIt) {
    ButtonScene s(std::make_unique<RvButton>(u"Súgó", u"tip"));
    ASSERT_TRUE(drive().waitActive(s.window));
    s.button.requestFocus();
    ASSERT_TRUE(s.button.hasFocus());
    drive().key(s.button, ' ');
    // Space and Enter each give one full click, BUTTON_DOWN then BUTTON_UP with the caption as id,
    // and the push button's state stays unpressed.
    drive().key(s.button, Event::ENTER);
    drive().key(s.button, 'a'); // no click
    const std::vector<Seen> click = {{&s.button, RvButton::BUTTON_DOWN, u"Súgó", 0},
                                     {&s.button, RvButton::BUTTON_UP, u"Súgó", 0}};
    std::vector<Seen> expected = click;
    expected.insert(expected.end(), click.begin(), click.end());
    EXPECT_EQ(s.buttonEvents(), expected);
    EXPECT_FALSE(s.button.getState());
    // A click with the mouse leaves the focus where it was.
    s.window.requestFocus();
    run(s, {Step::Over, Step::Press, Step::Release});
    EXPECT_FALSE(s.button.hasFocus());
}

TEST(RvButton, SpaceOrEnterOnASelectedRadioButtonIsAChoiceAsOnAnyOther) {
    // The mouse's press on a selected radio button stays silent; the
    // keyboard's tells the container the choice all the same.
    struct Case {
        const char* what;
        bool radio;
        bool selected;
        int key;
    };
    const Case cases[] = {{"radio, not selected, Space", true, false, ' '},
                          {"radio, selected, Space", true, true, ' '},
                          {"radio, selected, Enter", true, true, Event::ENTER},
                          {"push button, Enter", false, false, Event::ENTER}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonScene s(std::make_unique<RvButton>(nullptr, u"tip", u"3", c.radio));
        ASSERT_TRUE(drive().waitActive(s.window));
        s.button.setState(c.selected);
        s.button.requestFocus();
        // Unlike the mouse, whose press on a selected radio button sends nothing, the key always
        // gives both events. Afterwards a radio button is selected and a push button is not, and
        // the focus stays on the button.
        drive().key(s.button, c.key);
        const std::vector<Seen> expected = {{&s.button, RvButton::BUTTON_DOWN, u"3", 0},
                                            {&s.button, RvButton::BUTTON_UP, u"3", 0}};
        EXPECT_EQ(s.buttonEvents(), expected);
        EXPECT_EQ(s.button.getState(), c.radio);
        EXPECT_TRUE(s.button.hasFocus());
    }
}

TEST(RvButton, OutOfTheTabOrderItStillTakesTheFocusFromTheProgramAndTheClick) {
    ButtonScene s(std::make_unique<RvButton>(u"OK"));
    RvButton& after = s.window.add(std::make_unique<RvButton>(u"Mégse"));
    after.reshape(100, 33, 60, 24);
    ASSERT_TRUE(drive().waitActive(s.window));
    // Right after the window becomes active, the button is a Tab focus stop.
    EXPECT_EQ(drive().focusKind(s.button), FocusKind::Tab);
    s.button.setTabStop(false);
    EXPECT_FALSE(s.button.isFocusTraversable());
    EXPECT_EQ(drive().focusKind(s.button), FocusKind::None);
    // Tab passes it by, both ways.
    after.requestFocus();
    drive().keyAtFocus(s.window, Event::TAB);
    EXPECT_EQ(drive().focused(s.window), &after);
    drive().keyAtFocus(s.window, Event::TAB, Event::SHIFT_MASK);
    EXPECT_EQ(drive().focused(s.window), &after);
    // The program can still give it the focus, and the mouse still clicks it.
    s.button.requestFocus();
    EXPECT_TRUE(s.button.hasFocus());
    run(s, {Step::Over, Step::Press, Step::Release});
    EXPECT_EQ(s.buttonEvents().size(), 3u); // enter, down, up
    s.button.setTabStop(true);
    EXPECT_EQ(drive().focusKind(s.button), FocusKind::Tab);
    after.requestFocus();
    drive().keyAtFocus(s.window, Event::TAB);
    EXPECT_EQ(drive().focused(s.window), &s.button);
}

// (2, 12), (30, 2), (57, 12) and (30, 21) lie on the left, top, right and bottom sides of ring 2,
// and the left one is grey while the window has the focus. For a text button and for an imageless
// radio button alike, all four must turn black once the button has the focus.
TEST(RvButton, TheFocusedButtonDrawsItsInnerRingBlack) {
    for (bool image : {false, true}) {
        ButtonScene s(image ? std::make_unique<RvButton>(nullptr, u"tip", u"1", true)
                            : std::make_unique<RvButton>(u"OK"));
        ASSERT_TRUE(drive().waitActive(s.window));
        s.window.requestFocus(); // away from the button, which took it first
        EXPECT_EQ(drive().grab(s.button).pixel(2, 12), Color(192, 192, 192)) << image;
        s.button.requestFocus();
        const Snapshot focused = drive().grab(s.button);
        for (auto [x, y] :
             {std::pair{2, 12}, std::pair{30, 2}, std::pair{57, 12}, std::pair{30, 21}}) {
            EXPECT_EQ(focused.pixel(x, y), Color(0, 0, 0)) << image << " " << x << "," << y;
        }
    }
}

} // namespace
