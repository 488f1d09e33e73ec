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

// The file beside the program when it is a picture, else the program's own.
std::shared_ptr<Image> fetch(const std::u16string& fileName) {
    return Toolkit::getImage(fileName, BundledPictures::find(fileName));
}

} // namespace

void Images::initImages() {
    f1_buttonImg = fetch(u"Button1.gif");
    f2_buttonImg = fetch(u"Button2.gif");
    f3_buttonImg = fetch(u"Button3.gif");
    f4_buttonImg = fetch(u"Button6.gif");
    f5_buttonImg = fetch(u"Button5.gif");
    ArrowDown_img = fetch(u"Arrow_up.gif");
    ArrowUp_img = fetch(u"Arrow_down.gif");
    colorPal = fetch(u"color_pal.jpg");
    icon_img = fetch(u"RavolaIco.gif");
    logo_img = fetch(u"ZutLogoAni.gif");
}

void Images::releaseImages() {
    for (auto* image : {&f1_buttonImg, &f2_buttonImg, &f3_buttonImg, &f4_buttonImg, &f5_buttonImg,
                        &ArrowDown_img, &ArrowUp_img, &colorPal, &icon_img, &logo_img}) {
        image->reset();
    }
}
