/*
 * Fills the ten static image slots from one table that pairs each slot with its file name and
 * carried size. knownSize reads the same table, and releaseImages empties the same ten slots.
 * initImages must run before any slot is read, and calling it again replaces each image.
 */
#include "Images.h"

#include "BundledPictures.h"
#include "Image.h"
#include "Toolkit.h"

std::shared_ptr<Image> Images::f1_buttonImg;
std::shared_ptr<Image> Images::f2_buttonImg;
std::shared_ptr<Image> Images::f3_buttonImg;
std::shared_ptr<Image> Images::f4_buttonImg;
std::shared_ptr<Image> Images::f5_buttonImg;
std::shared_ptr<Image> Images::ArrowDown_img;
std::shared_ptr<Image> Images::ArrowUp_img;
std::shared_ptr<Image> Images::colorPal;
std::shared_ptr<Image> Images::icon_img;
std::shared_ptr<Image> Images::logo_img;

namespace {

// The ten pictures: where each is kept, its file, and its size as carried.
struct Fetched {
    std::shared_ptr<Image>* image;
    std::u16string_view file;
    Size size;
};

// initImages and knownSize both search this table, so a row added here is both fetched and given a
// known size.
const Fetched kFetched[] = {
    {&Images::f1_buttonImg, u"Button1.gif", {20, 20}},
    {&Images::f2_buttonImg, u"Button2.gif", {20, 20}},
    {&Images::f3_buttonImg, u"Button3.gif", {20, 20}},
    {&Images::f4_buttonImg, u"Button6.gif", {20, 20}},
    {&Images::f5_buttonImg, u"Button5.gif", {20, 20}},
    {&Images::ArrowDown_img, u"Arrow_up.gif", {9, 5}},
    {&Images::ArrowUp_img, u"Arrow_down.gif", {9, 5}},
    {&Images::colorPal, u"color_pal.jpg", {175, 210}},
    {&Images::icon_img, u"RavolaIco.gif", {32, 32}},
    {&Images::logo_img, u"ZutLogoAni.gif", {64, 40}},
};

} // namespace

Size Images::knownSize(std::u16string_view fileName) {
    for (const Fetched& fetched : kFetched) {
        if (fetched.file == fileName) {
            return fetched.size;
        }
    }
    return {-1, -1};
}

void Images::initImages() {
    initImages(&BundledPictures::find);
}

void Images::initImages(Carried carried) {
    // The file beside the program when it is a picture, else the program's
    // own, else a blank of the picture's size.
    for (const Fetched& fetched : kFetched) {
        *fetched.image = Toolkit::getImage(std::u16string(fetched.file),
                                           ImageStandIn{carried(fetched.file), fetched.size});
    }
}

void Images::releaseImages() {
    // reset drops only this class's reference; an image goes away once no other holder keeps it.
    for (auto* image : {&f1_buttonImg, &f2_buttonImg, &f3_buttonImg, &f4_buttonImg, &f5_buttonImg,
                        &ArrowDown_img, &ArrowUp_img, &colorPal, &icon_img, &logo_img}) {
        image->reset();
    }
}
