/*
 * Checks that QtDisplay::problem finds an unreachable X display before Qt starts, given the
 * platform name, DISPLAY, the Wayland variable and a probe that tries to connect. An unset, empty
 * or X11 platform ("xcb", also with options) is checked against DISPLAY; another platform or a
 * Wayland session gives no problem.
 */
#include "QtDisplay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(QtDisplay, ProblemIsFoundBeforeQtStarts) {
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
            QtDisplay::problem(c.platform, c.display, c.wayland, [&](const char* display) {
                tried = display;
                return c.connects;
            });
        EXPECT_EQ(problem, c.problem);
        // Where a problem was found for a set DISPLAY, the probe must have been handed that exact
        // name.
        if (c.problem && c.display != nullptr && *c.display != '\0') {
            EXPECT_EQ(tried, c.display);
        }
    }
}

} // namespace
