/*
 * Tests MethodButtons, which adds one radio-style RvButton per method description to a window. The
 * fixture loads the pictures from the working directory before each test, and the tests then check
 * the order of the window's children, button ids and sizes, hover text, which button starts down,
 * parsing of ids, releaseOthers, arrow-key moves, Tab stops and placeRow. GroupWindow sends each
 * event to the group's arrowKey before its own handling, and it stores the method that the group
 * returns. A test sees the selection as the set of buttons whose state is down.
 */
#include "MethodButtons.h"

#include "Image.h"
#include "Images.h"
#include "NumberText.h"
#include "PicturesDirectory.h"
#include "RvButton.h"
#include "RvRender.h"
#include "StatusColors.h"
#include "ToolkitDriver.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// Five descriptions; tests take first(n) of them to build smaller groups.
const std::u16string kDescriptions[] = {u"Egy.", u"Kettő.", u"Három.", u"Négy.", u"Öt."};

// The group's pictures come from the working directory.
class MethodButtonsTest : public PicturesDirectory {
protected:
    void SetUp() override {
        // The base setup runs first, so initImages reads the pictures from whatever directory it
        // has prepared.
        PicturesDirectory::SetUp();
        Images::initImages();
    }
};

// The methods selected, as the buttons show them.
std::vector<int> down(const MethodButtons& group) {
    // Collects the 1-based numbers of the buttons that are down, in button order.
    std::vector<int> on;
    for (int k = 1; k <= group.count(); ++k) {
        if (group.button(k).getState()) {
            on.push_back(k);
        }
    }
    return on;
}

TEST_F(MethodButtonsTest, AddsOneRadioButtonPerMethodAfterWhatTheWindowHolds) {
    RecordingWindow window;
    RvButton& before = window.add(std::make_unique<RvButton>(u"Előtte"));
    MethodButtons group(window, std::span(kDescriptions).first(3), 1);
    ASSERT_EQ(group.count(), 3);
    const auto& children = window.getComponents();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0].get(), &before);
    // Button 1 shows f5, button 2 shows f1 and button 3 shows f2.
    const std::shared_ptr<Image> pictures[] = {Images::f5_buttonImg, Images::f1_buttonImg,
                                               Images::f2_buttonImg};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        RvButton& b = group.button(k);
        // Index k and not k - 1, because the button added beforehand keeps slot 0.
        EXPECT_EQ(children[static_cast<std::size_t>(k)].get(), &b);
        EXPECT_EQ(b.buttonId(), NumberText::decimal(k));
        Image& picture = *pictures[k - 1];
        // Each button adds 6 to its picture's size; for example, a 20 x 20 picture gives 26 x 26.
        EXPECT_EQ(b.preferredSize(),
                  (Size{picture.getWidth(nullptr) + 6, picture.getHeight(nullptr) + 6}));
        // The hover text is the description coloured by the method itself.
        Event e;
        // The enter event is recorded by the window with its text in arg, and the last one
        // recorded belongs to this button.
        b.mouseEnter(e, 0, 0);
        const std::u16string coloured = RvRender::mainRender(
            kDescriptions[k - 1], static_cast<std::int32_t>(k), StatusColors::STATCOLOR);
        EXPECT_EQ(window.only({RvButton::MOUSE_ENTER}).back().arg, coloured);
        // Proves that the rendering added colour codes rather than passing the description through
        // unchanged.
        EXPECT_NE(coloured, kDescriptions[k - 1]);
    }
}

TEST_F(MethodButtonsTest, TheButtonOfTheMethodShowsSelectedAndTheFirstForAnyOther) {
    struct Case {
        std::size_t count;
        std::int32_t method;
        int selected;
    };
    // Methods 0, 6 and -2, and methods 4 and 5 in a group of three, fall outside 1 to count, so
    // the first button is the one down.
    const Case cases[] = {{5, 1, 1},  {5, 4, 4}, {5, 5, 5}, {5, 0, 1}, {5, 6, 1},
                          {5, -2, 1}, {3, 3, 3}, {3, 4, 1}, {3, 5, 1}};
    for (const Case& c : cases) {
        RecordingWindow window;
        MethodButtons group(window, std::span(kDescriptions).first(c.count), c.method);
        EXPECT_EQ(down(group), std::vector<int>{c.selected}) << c.count << " " << c.method;
    }
}

TEST(MethodButtons, APressSelectsTheMethodOfItsOneDigitId) {
    struct Case {
        std::u16string id;
        std::optional<std::int32_t> method;
    };
    // Only a single character from '0' to '9' gives a method, including 0 and 9, which match no
    // button; empty, two-digit or lettered ids give none.
    const Case cases[] = {{u"1", 1},
                          {u"5", 5},
                          {u"0", 0},
                          {u"9", 9},
                          {u"", std::nullopt},
                          {u"12", std::nullopt},
                          {u"a", std::nullopt},
                          {u"Szín1", std::nullopt},
                          {u"OK", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(MethodButtons::methodOf(c.id), c.method) << std::string(c.id.begin(), c.id.end());
    }
}

TEST_F(MethodButtonsTest, ReleasingTheOthersLetsTheFirstOtherButtonThatIsDownGo) {
    RecordingWindow window;
    MethodButtons group(window, std::span(kDescriptions).first(3), 1);
    // A click does not release the others, so button 1 stays down until releaseOthers is called.
    group.button(3).click(); // goes down by itself and stays down
    EXPECT_EQ(down(group), (std::vector<int>{1, 3}));
    group.releaseOthers(3);
    EXPECT_EQ(down(group), std::vector<int>{3});
    // Only the first other one that is down goes.
    group.button(1).setState(true);
    group.button(2).setState(true);
    // With 1, 2 and 3 down, only button 1, the first other button that is down, is released.
    group.releaseOthers(3);
    EXPECT_EQ(down(group), (std::vector<int>{2, 3}));
    // A method outside the group keeps none of them down: the first goes.
    group.releaseOthers(9);
    EXPECT_EQ(down(group), std::vector<int>{3});
}

// A window that hands the arrow keys at its buttons to its group and keeps
// the method, as the main window and the prefix and suffix editor do.
class GroupWindow final : public Window {
public:
    // The group is declared before method and is built first; it adds its buttons to this window,
    // which is already constructed as the base.
    GroupWindow(std::size_t count, std::int32_t start)
        : group(*this, std::span(kDescriptions).first(count), start), method(start) {
        reshape(0, 0, 300, 100);
        // The buttons are 30 x 30 at x = 10, 40, 70 and so on, on row y = 40.
        group.placeRow(10, 40, 30, 30);
        show();
    }
    bool handleEvent(Event& e) override {
        // A returned method means the group handled the key, so the event is consumed and does not
        // reach Window::handleEvent.
        if (const std::optional<std::int32_t> m = group.arrowKey(e)) {
            method = *m;
            return true;
        }
        return Window::handleEvent(e);
    }
    MethodButtons group;
    std::int32_t method;
};

TEST_F(MethodButtonsTest, ArrowKeysMoveTheSelectionAndTheFocusRoundTheGroup) {
    struct Case {
        std::size_t count;
        int from;
        int key;
        int modifiers;
        int to; // the method selected and focused after the key
    };
    // Right and Down move to the next method, Left and Up to the previous one, and both wrap, as
    // in 5 to 1 and 1 to 5.
    const Case cases[] = {
        {5, 1, Event::RIGHT, 0, 2},
        {5, 3, Event::DOWN, 0, 4},
        {5, 3, Event::LEFT, 0, 2},
        {5, 3, Event::UP, 0, 2},
        {5, 5, Event::RIGHT, 0, 1},
        {5, 1, Event::LEFT, 0, 5},
        {3, 3, Event::DOWN, 0, 1},
        {3, 1, Event::UP, 0, 3},
        // Other keys, and arrows with modifiers, leave the selection.
        {5, 2, Event::RIGHT, Event::SHIFT_MASK, 2},
        {5, 2, Event::LEFT, Event::CTRL_MASK, 2},
        {5, 2, Event::HOME, 0, 2},
        {5, 2, 'a', 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " buttons, from " << c.from << ", key "
                                        << c.key << "+" << c.modifiers);
        GroupWindow w(c.count, c.from);
        // The test asserts the window is active before it requests focus and reads the focused
        // button.
        ASSERT_TRUE(drive().waitActive(w));
        w.group.button(c.from).requestFocus();
        drive().key(w.group.button(c.from), c.key, c.modifiers);
        EXPECT_EQ(w.method, c.to);
        EXPECT_EQ(down(w.group), std::vector<int>{c.to});
        // Focus follows the selection to the newly selected button.
        EXPECT_EQ(drive().focused(w), &w.group.button(c.to));
    }
}

TEST_F(MethodButtonsTest, AnArrowKeyElsewhereSelectsNothing) {
    GroupWindow w(3, 2);
    RvButton& other = w.add(std::make_unique<RvButton>(u"Más"));
    // A hand-built key event: an arrow whose target is outside the group, and a key release on a
    // group button, both give no method.
    Event e;
    e.target = &other;
    e.id = Event::KEY_ACTION;
    e.key = Event::RIGHT;
    EXPECT_EQ(w.group.arrowKey(e), std::nullopt);
    e.target = &w.group.button(2);
    e.id = Event::KEY_ACTION_RELEASE;
    EXPECT_EQ(w.group.arrowKey(e), std::nullopt);
    EXPECT_EQ(down(w.group), std::vector<int>{2});
}

TEST_F(MethodButtonsTest, TheButtonShownSelectedIsTheGroupsOneTabStop) {
    // The Tab stops, as the buttons' focus kinds show them.
    auto stops = [](const MethodButtons& group) {
        std::vector<int> on;
        for (int k = 1; k <= group.count(); ++k) {
            // A button is a Tab stop exactly when its focus kind is not None.
            if (drive().focusKind(group.button(k)) != FocusKind::None) {
                on.push_back(k);
            }
        }
        return on;
    };
    GroupWindow w(5, 4);
    EXPECT_EQ(stops(w.group), std::vector<int>{4});
    // A press moves it.
    w.group.button(2).click();
    // The click together with releaseOthers(2) moves the selection to 2, and the single Tab stop
    // moves with it.
    w.group.releaseOthers(2);
    EXPECT_EQ(stops(w.group), std::vector<int>{2});
    // So does an arrow key.
    ASSERT_TRUE(drive().waitActive(w));
    w.group.button(2).requestFocus();
    drive().key(w.group.button(2), Event::LEFT);
    EXPECT_EQ(stops(w.group), std::vector<int>{1});
    // A method outside the group shows the first button selected.
    GroupWindow outside(3, 5);
    EXPECT_EQ(stops(outside.group), std::vector<int>{1});
}

TEST_F(MethodButtonsTest, PlacesTheButtonsSideBySide) {
    RecordingWindow window;
    MethodButtons group(window, kDescriptions, 1);
    group.placeRow(5, 7, 20, 11);
    for (int k = 1; k <= 5; ++k) {
        // Button k starts at x + (k - 1) * width; for example, button 3 is at 5 + 2 * 20 = 45.
        EXPECT_EQ(group.button(k).bounds(), (Rect{5 + (k - 1) * 20, 7, 20, 11})) << k;
    }
}

} // namespace
