#pragma once

#include "Geometry.h"

#include <memory>
#include <span>
#include <string_view>

class Image;

// Every picture the application shows, fetched once by file name from the
// working directory. A file that is missing there or is no picture gives the
// program's own copy of the picture (BundledPictures), so the window is whole
// wherever the program starts; a picture file beside it still wins. Should
// neither give pixels, the image keeps the size of the program's picture and
// draws nothing, so no window that shows it changes its layout.
class Images final {
public:
    Images() = default;

    static std::shared_ptr<Image> f1_buttonImg; // method 2: "Button1.gif"
    static std::shared_ptr<Image> f2_buttonImg; // method 3: "Button2.gif"
    static std::shared_ptr<Image> f3_buttonImg; // method 4: "Button3.gif"
    static std::shared_ptr<Image> f4_buttonImg; // method 5: "Button6.gif"
    static std::shared_ptr<Image> f5_buttonImg; // method 1: "Button5.gif"
    // Named crosswise to their files: ArrowDown_img is the up arrow, shown
    // on a spin field's up button, and ArrowUp_img the down arrow.
    static std::shared_ptr<Image> ArrowDown_img; // "Arrow_up.gif"
    static std::shared_ptr<Image> ArrowUp_img;   // "Arrow_down.gif"
    static std::shared_ptr<Image> colorPal;      // "color_pal.jpg"
    static std::shared_ptr<Image> icon_img;      // "RavolaIco.gif"
    static std::shared_ptr<Image> logo_img;      // "ZutLogoAni.gif"

    // The program's own copy of a picture by file name; empty when it has
    // none.
    using Carried = std::span<const unsigned char> (*)(std::u16string_view fileName);

    // The size of each picture as the program carries it, which its image
    // keeps when no file gives pixels; {-1, -1} for a name it does not fetch.
    static Size knownSize(std::u16string_view fileName);

    static void initImages();
    // The same with `carried` for the program's own copies.
    static void initImages(Carried carried);
    // Lets go of the ten pictures. The program calls it as it ends, on the
    // toolkit's thread and before the application object goes, so that an
    // animation (a Qt object with a running timer) ends where it was made
    // rather than in the static destructors, after the application and on
    // another thread.
    static void releaseImages();
};
