#pragma once

#include "Panel.h"

#include <cstdint>
#include <memory>

class Image;

// Shows one image centred in its bounds (a larger image overhangs on all
// sides). Paints without clearing, so an animation does not flicker.
class ImagePanel final : public Panel {
public:
    explicit ImagePanel(std::shared_ptr<Image> image);

    void paint(Graphics& g) override;
    void update(Graphics& g) override;
    // The image's size (-1 while unknown); 32 x 32 without an image.
    Size preferredSize() override;

private:
    std::shared_ptr<Image> img;
    std::int32_t ih = 0; // the image's height at the last paint
    std::int32_t iw = 0; // the image's width at the last paint
};
