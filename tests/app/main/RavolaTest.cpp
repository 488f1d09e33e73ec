#include "Ravola.h"

#include "Image.h"
#include "Images.h"
#include "PicturesDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

TEST(Ravola, DisplayProblemIsFoundBeforeQtStarts) {
    struct Case {
        const char* what;
        const char* platform;
        const char* display;
        const char* wayland;
        bool connects;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {"no display at all", nullptr, nullptr, nullptr, true,
         "cannot open the display: DISPLAY is not set"},
        {"an empty DISPLAY", nullptr, "", nullptr, true,
         "cannot open the display: DISPLAY is not set"},
        {"a display that does not answer", nullptr, ":77", nullptr, false,
         "cannot open the display \":77\""},
        {"a display that answers", nullptr, ":0", nullptr, true, std::nullopt},
        {"X11 named explicitly", "xcb", nullptr, nullptr, true,
         "cannot open the display: DISPLAY is not set"},
        {"X11 with options", "xcb:foo", ":1", nullptr, false, "cannot open the display \":1\""},
        {"another platform", "offscreen", nullptr, nullptr, false, std::nullopt},
        {"a Wayland session is left to Qt", nullptr, nullptr, "wayland-0", false, std::nullopt},
        {"an empty platform is the default", "", nullptr, nullptr, true,
         "cannot open the display: DISPLAY is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string tried = "(none)";
        const auto problem =
            Ravola::displayProblem(c.platform, c.display, c.wayland, [&](const char* display) {
                tried = display;
                return c.connects;
            });
        EXPECT_EQ(problem, c.problem);
        if (c.problem && c.display != nullptr && *c.display != '\0') {
            EXPECT_EQ(tried, c.display);
        }
    }
}

// The program's end: Ravola::release runs on the toolkit's thread before the
// application object goes. Every Qt object must go with it, the help's
// animated logo (a movie with a running timer) included, rather than in the
// static destructors after the application, on another thread.
class RavolaEnd : public PicturesDirectory {};

TEST_F(RavolaEnd, ReleaseLetsGoOfTheWindowAndEveryPicture) {
    Ravola::main({});
    ASSERT_NE(Ravola::frame(), nullptr);
    ASSERT_TRUE(Images::logo_img && Images::logo_img->isAnimated()); // its movie runs
    const std::weak_ptr<Image> pictures[] = {
        Images::f1_buttonImg, Images::f2_buttonImg,  Images::f3_buttonImg, Images::f4_buttonImg,
        Images::f5_buttonImg, Images::ArrowDown_img, Images::ArrowUp_img,  Images::colorPal,
        Images::icon_img,     Images::logo_img};
    Ravola::release();
    EXPECT_EQ(Ravola::frame(), nullptr);
    for (const auto& picture : pictures) {
        EXPECT_TRUE(picture.expired());
    }
}

} // namespace
