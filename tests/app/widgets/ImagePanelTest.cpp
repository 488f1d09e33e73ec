#include "ImagePanel.h"

#include "Image.h"
#include "Picture.h"
#include "ToolkitDriver.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const Color kBack(10, 20, 30);

// An image whose pixel (x, y) has the colour (x, y, 77).
std::shared_ptr<Image> gradientImage(int w, int h) {
    std::vector<Color> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels.emplace_back(x, y, 77);
        }
    }
    return Image::fromPicture(drive().picture(Snapshot(w, h, std::move(pixels))));
}

Snapshot paintPanel(std::shared_ptr<Image> image, int w, int h) {
    RecordingWindow window;
    window.setBackground(kBack);
    window.reshape(0, 0, 200, 150);
    auto& panel = window.add(std::make_unique<ImagePanel>(std::move(image)));
    panel.reshape(20, 40, w, h);
    window.show();
    // The panel does not clear: what lies under it is the window's background.
    // The window's snapshot is its client area, which starts at the insets.
    const Insets in = Window::windowInsets;
    return drive().grab(window).part({20 - in.left, 40 - in.top, w, h});
}

TEST(ImagePanel, CentresTheImageWithTheShiftRounding) {
    // 64 x 40 with a 32 x 20 image: the image starts at (16, 10).
    Snapshot img = paintPanel(gradientImage(32, 20), 64, 40);
    EXPECT_EQ(img.pixel(16, 10), Color(0, 0, 77));
    EXPECT_EQ(img.pixel(47, 29), Color(31, 19, 77));
    EXPECT_EQ(img.pixel(15, 10), kBack);
    // A 65 x 41 image overhangs: it starts at (-1, -1).
    img = paintPanel(gradientImage(65, 41), 64, 40);
    EXPECT_EQ(img.pixel(0, 0), Color(1, 1, 77));
    EXPECT_EQ(img.pixel(63, 39), Color(64, 40, 77));
}

TEST(ImagePanel, PreferredSize) {
    EXPECT_EQ(ImagePanel(nullptr).preferredSize(), (Size{32, 32}));
    EXPECT_EQ(ImagePanel(gradientImage(7, 5)).preferredSize(), (Size{7, 5}));
    EXPECT_EQ(ImagePanel(Image::fromFile(u"/nonexistent/logo.gif")).preferredSize(),
              (Size{-1, -1}));
}

TEST(ImagePanel, WithoutAnImageOrWithAMissingOneDrawsNothing) {
    for (auto image : {std::shared_ptr<Image>(), Image::fromFile(u"/nonexistent/logo.gif")}) {
        const Snapshot img = paintPanel(image, 40, 30);
        EXPECT_TRUE(img.inkBox(kBack, {0, 0, 40, 30}) == (Rect{0, 0, 40, 30}));
    }
}

} // namespace
