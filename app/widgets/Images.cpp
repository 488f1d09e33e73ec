#include "Images.h"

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

void Images::initImages() {
    f1_buttonImg = Toolkit::getImage(u"Button1.gif");
    f2_buttonImg = Toolkit::getImage(u"Button2.gif");
    f3_buttonImg = Toolkit::getImage(u"Button3.gif");
    f4_buttonImg = Toolkit::getImage(u"Button6.gif");
    f5_buttonImg = Toolkit::getImage(u"Button5.gif");
    ArrowDown_img = Toolkit::getImage(u"Arrow_up.gif");
    ArrowUp_img = Toolkit::getImage(u"Arrow_down.gif");
    colorPal = Toolkit::getImage(u"color_pal.jpg");
    icon_img = Toolkit::getImage(u"RavolaIco.gif");
    logo_img = Toolkit::getImage(u"ZutLogoAni.gif");
}

void Images::releaseImages() {
    for (auto* image : {&f1_buttonImg, &f2_buttonImg, &f3_buttonImg, &f4_buttonImg, &f5_buttonImg,
                        &ArrowDown_img, &ArrowUp_img, &colorPal, &icon_img, &logo_img}) {
        image->reset();
    }
}
