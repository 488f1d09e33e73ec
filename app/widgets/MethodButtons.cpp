#include "MethodButtons.h"

#include "Container.h"
#include "Image.h"
#include "Images.h"
#include "NumberText.h"
#include "RvButton.h"
#include "RvRender.h"
#include "StatusColors.h"

#include <memory>
#include <stdexcept>

namespace {

// The picture of method k (1 to 5).
std::shared_ptr<Image> pictureOf(int k) {
    const std::shared_ptr<Image> pictures[5] = {Images::f5_buttonImg, Images::f1_buttonImg,
                                                Images::f2_buttonImg, Images::f3_buttonImg,
                                                Images::f4_buttonImg};
    if (k < 1 || k > 5) {
        throw std::out_of_range("MethodButtons: there are five colouring methods");
    }
    return pictures[k - 1];
}

} // namespace

MethodButtons::MethodButtons(Container& window, std::span<const std::u16string> descriptions,
                             std::int32_t method) {
    std::vector<std::unique_ptr<RvButton>> made;
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        // Rendered once, here: method 5's random shades stay as first drawn.
        made.push_back(std::make_unique<RvButton>(
            pictureOf(k), RvRender::mainRender(descriptions[i], k, StatusColors::STATCOLOR),
            NumberText::decimal(k), true));
    }
    const bool inGroup = method >= 1 && method <= static_cast<std::int32_t>(made.size());
    if (!made.empty()) {
        made[inGroup ? static_cast<std::size_t>(method - 1) : 0]->setState(true);
    }
    for (auto& b : made) {
        buttons.push_back(&window.add(std::move(b)));
    }
}

std::optional<std::int32_t> MethodButtons::methodOf(std::u16string_view buttonId) {
    if (buttonId.size() == 1 && buttonId[0] >= u'0' && buttonId[0] <= u'9') {
        return buttonId[0] - u'0';
    }
    return std::nullopt;
}

void MethodButtons::releaseOthers(std::int32_t method) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (static_cast<std::int32_t>(i) + 1 != method && buttons[i]->getState()) {
            buttons[i]->setState(false);
            break;
        }
    }
}

RvButton& MethodButtons::button(int k) const {
    return *buttons.at(static_cast<std::size_t>(k - 1));
}

void MethodButtons::placeRow(int x, int y, int width, int height) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->reshape(x + static_cast<int>(i) * width, y, width, height);
    }
}
