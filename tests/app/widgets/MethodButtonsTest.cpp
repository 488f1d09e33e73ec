#include "MethodButtons.h"

#include "Image.h"
#include "Images.h"
#include "NumberText.h"
#include "PicturesDirectory.h"
#include "RvButton.h"
#include "RvRender.h"
#include "StatusColors.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

const std::u16string kDescriptions[] = {u"Egy.", u"Kettő.", u"Három.", u"Négy.", u"Öt."};

// The group's pictures come from the working directory.
class MethodButtonsTest : public PicturesDirectory {
protected:
    void SetUp() override {
        PicturesDirectory::SetUp();
        Images::initImages();
    }
};

// The methods selected, as the buttons show them.
std::vector<int> down(const MethodButtons& group) {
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
    const std::shared_ptr<Image> pictures[] = {Images::f5_buttonImg, Images::f1_buttonImg,
                                               Images::f2_buttonImg};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        RvButton& b = group.button(k);
        EXPECT_EQ(children[static_cast<std::size_t>(k)].get(), &b);
        EXPECT_EQ(b.buttonId(), NumberText::decimal(k));
        Image& picture = *pictures[k - 1];
        EXPECT_EQ(b.preferredSize(),
                  (Size{picture.getWidth(nullptr) + 6, picture.getHeight(nullptr) + 6}));
        // The hover text is the description coloured by the method itself.
        Event e;
        b.mouseEnter(e, 0, 0);
        const std::u16string coloured = RvRender::mainRender(
            kDescriptions[k - 1], static_cast<std::int32_t>(k), StatusColors::STATCOLOR);
        EXPECT_EQ(window.only({RvButton::MOUSE_ENTER}).back().arg, coloured);
        EXPECT_NE(coloured, kDescriptions[k - 1]);
    }
}

TEST_F(MethodButtonsTest, TheButtonOfTheMethodShowsSelectedAndTheFirstForAnyOther) {
    struct Case {
        std::size_t count;
        std::int32_t method;
        int selected;
    };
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
    group.button(3).click(); // goes down by itself and stays down
    EXPECT_EQ(down(group), (std::vector<int>{1, 3}));
    group.releaseOthers(3);
    EXPECT_EQ(down(group), std::vector<int>{3});
    // Only the first other one that is down goes.
    group.button(1).setState(true);
    group.button(2).setState(true);
    group.releaseOthers(3);
    EXPECT_EQ(down(group), (std::vector<int>{2, 3}));
    // A method outside the group keeps none of them down: the first goes.
    group.releaseOthers(9);
    EXPECT_EQ(down(group), std::vector<int>{3});
}

TEST_F(MethodButtonsTest, PlacesTheButtonsSideBySide) {
    RecordingWindow window;
    MethodButtons group(window, kDescriptions, 1);
    group.placeRow(5, 7, 20, 11);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(group.button(k).bounds(), (Rect{5 + (k - 1) * 20, 7, 20, 11})) << k;
    }
}

} // namespace
