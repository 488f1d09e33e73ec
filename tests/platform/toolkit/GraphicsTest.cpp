/*
 * Renders small drawings into a canvas inside a shown window, grabs its pixels through the driver,
 * and checks Graphics and the shade functions. render places a Sketch, which paints with a given
 * function, on a white 30 x 20 canvas. Each test then checks which pixels took the drawing colour,
 * a lighter or darker shade, or kept the background. The last test grabs the whole window to see
 * what an update that does not clear leaves showing.
 */
#include "Graphics.h"

#include "BorderShades.h"
#include "Canvas.h"
#include "Font.h"
#include "ToolkitDriver.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr Color white{255, 255, 255};
constexpr Color lightGrey{192, 192, 192};
// 192 x 0.7 = 134.4, which becomes 134.
constexpr Color shadow{134, 134, 134};
constexpr Color red{255, 0, 0};
constexpr Color blue{0, 0, 255};

// A canvas that paints with a given function.
class Sketch final : public Canvas {
public:
    explicit Sketch(std::function<void(Graphics&)> draw) : draw_(std::move(draw)) {}
    void paint(Graphics& g) override { draw_(g); }

private:
    std::function<void(Graphics&)> draw_;
};

// A canvas whose update only paints, without clearing.
class NoClear final : public Canvas {
public:
    void update(Graphics& g) override { paint(g); }
    void paint(Graphics& g) override {
        g.setColor(blue);
        g.fillRect(0, 0, 1, 1);
    }
};

Color at(const Snapshot& image, int x, int y) {
    return image.pixel(x, y);
}

// Paints `draw` on a 30 x 20 white canvas and returns the pixels.
Snapshot render(std::function<void(Graphics&)> draw) {
    Window window;
    // A 38 x 47 window with the canvas at (4, 23) gives a canvas of exactly 30 x 20, as the size
    // check in the first 3D test asserts.
    window.reshape(0, 0, 38, 47);
    auto& canvas = window.add(std::make_unique<Sketch>(std::move(draw)));
    canvas.setBackground(white);
    canvas.reshape(4, 23, 30, 20);
    window.show();
    return drive().grab(canvas);
}

// darker truncates 134 x 0.7 = 93.8 to 93. brighter divides by 0.7 and truncates: 134 / 0.7 gives
// 191, and 192 / 0.7 = 274 is capped at 255.
TEST(ShadesTest, DarkerAndBrighterUseSevenTenths) {
    EXPECT_EQ(darker(lightGrey), shadow);
    EXPECT_EQ(brighter(lightGrey), white);
    EXPECT_EQ(darker(shadow), Color(93, 93, 93));
    EXPECT_EQ(brighter(shadow), Color(191, 191, 191));
}

// draw3DRect(2, 3, 10, 8) covers one pixel more than its size each way: x 2..12, y 3..11. The
// top-left corner goes to the light edge and the bottom-right corner to the dark one.
TEST(GraphicsTest, Raised3DRectLightensTopLeftAndDarkensBottomRight) {
    const Snapshot img = render([](Graphics& g) {
        g.setColor(lightGrey);
        g.draw3DRect(2, 3, 10, 8, true);
    });
    ASSERT_EQ(img.size(), (Size{30, 20}));
    for (int y = 3; y <= 11; ++y) {
        EXPECT_EQ(at(img, 2, y), white) << "left column, y " << y;
    }
    for (int x = 3; x <= 11; ++x) {
        EXPECT_EQ(at(img, x, 3), white) << "top row, x " << x;
    }
    for (int x = 3; x <= 12; ++x) {
        EXPECT_EQ(at(img, x, 11), shadow) << "bottom row, x " << x;
    }
    for (int y = 3; y <= 10; ++y) {
        EXPECT_EQ(at(img, 12, y), shadow) << "right column, y " << y;
    }
    EXPECT_EQ(at(img, 7, 7), white); // inside stays the background
    EXPECT_EQ(at(img, 13, 3), white);
    EXPECT_EQ(at(img, 2, 12), white);
}

// For a sunken rectangle the top and left edges take the dark shade, and the bottom and right
// edges, out to x 5 and y 4, take the light one.
TEST(GraphicsTest, Sunken3DRectSwapsTheShades) {
    const Snapshot img = render([](Graphics& g) {
        g.setColor(lightGrey);
        g.draw3DRect(0, 0, 5, 4, false);
    });
    EXPECT_EQ(at(img, 0, 0), shadow);
    EXPECT_EQ(at(img, 0, 4), shadow);
    EXPECT_EQ(at(img, 4, 0), shadow);
    EXPECT_EQ(at(img, 1, 4), white);
    EXPECT_EQ(at(img, 5, 4), white);
    EXPECT_EQ(at(img, 5, 0), white);
    EXPECT_EQ(at(img, 5, 3), white);
    EXPECT_EQ(at(img, 2, 2), white); // background
}

// A line includes both end points, whichever way it runs. fillRect(20, 10, 3, 2) covers exactly x
// 20..22 and y 10..11, with no extra pixel.
TEST(GraphicsTest, LinesIncludeBothEndPointsAndFillRectCoversItsSize) {
    const Snapshot img = render([](Graphics& g) {
        g.setColor(red);
        g.drawLine(5, 1, 2, 1);
        g.drawLine(10, 2, 14, 6);
        g.fillRect(20, 10, 3, 2);
    });
    for (int x = 2; x <= 5; ++x) {
        EXPECT_EQ(at(img, x, 1), red);
    }
    EXPECT_EQ(at(img, 1, 1), white);
    EXPECT_EQ(at(img, 6, 1), white);
    EXPECT_EQ(at(img, 10, 2), red);
    EXPECT_EQ(at(img, 12, 4), red);
    EXPECT_EQ(at(img, 14, 6), red);
    EXPECT_EQ(at(img, 15, 7), white);
    for (int y = 10; y <= 11; ++y) {
        for (int x = 20; x <= 22; ++x) {
            EXPECT_EQ(at(img, x, y), red);
        }
    }
    EXPECT_EQ(at(img, 23, 10), white);
    EXPECT_EQ(at(img, 20, 12), white);
    EXPECT_EQ(at(img, 19, 10), white);
}

// The canvas's first pixel lies at (10, 10) of the grab. (12, 12) is inside the canvas but shows
// the window's red, because the canvas's update never cleared it to white.
TEST(GraphicsTest, AnUpdateThatOnlyPaintsLeavesTheContainerShowing) {
    Window window;
    window.setBackground(red);
    window.reshape(0, 0, 48, 47);
    auto& canvas = window.add(std::make_unique<NoClear>());
    canvas.setBackground(white);
    canvas.reshape(14, 33, 10, 10);
    window.show();
    const Snapshot img = drive().grab(window);
    EXPECT_EQ(at(img, 10, 10), blue);
    EXPECT_EQ(at(img, 12, 12), red); // not cleared to the canvas's white
}

} // namespace
