#include "Ravola.h"

#include "Image.h"
#include "Images.h"
#include "PicturesDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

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
