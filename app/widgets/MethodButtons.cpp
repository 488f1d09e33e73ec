/*
 * Builds a row of radio-style picture buttons, hands them to the window and keeps raw pointers to
 * them in method order, so button k sits at index k - 1. Selection lives only in each button's own
 * down state. The constructor, releaseOthers and arrowKey change that state, and each ends with
 * placeTabStop so the Tab stop follows the selection.
 */
#include "MethodButtons.h"

#include "Container.h"
#include "Event.h"
#include "Image.h"
#include "Images.h"
#include "NumberText.h"
#include "RvButton.h"
#include "RvRender.h"
#include "StatusColors.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// The picture of method k (1 to 5).
std::shared_ptr<Image> pictureOf(int k) {
    // Index k - 1 maps method 1 to f5_buttonImg and methods 2 to 5 to f1 to f4. Six or more
    // descriptions reach k 6, and that throws.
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
    // A method outside 1 to the button count, such as 0 or one past the row, selects the first
    // button instead; with no descriptions nothing is selected.
    const bool inGroup = method >= 1 && method <= static_cast<std::int32_t>(made.size());
    if (!made.empty()) {
        made[inGroup ? static_cast<std::size_t>(method - 1) : 0]->setState(true);
    }
    for (auto& b : made) {
        buttons.push_back(&window.add(std::move(b)));
    }
    placeTabStop();
}

std::optional<std::int32_t> MethodButtons::methodOf(std::u16string_view buttonId) {
    if (buttonId.size() == 1 && buttonId[0] >= u'0' && buttonId[0] <= u'9') {
        // Only a single digit maps to a method: "3" gives 3, while "12" or "" give nothing.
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
    placeTabStop();
}

std::optional<std::int32_t> MethodButtons::arrowKey(const Event& e) {
    if (e.id != Event::KEY_ACTION || e.modifiers != 0) {
        return std::nullopt;
    }
    int step = 0;
    switch (e.key) {
    case Event::LEFT:
    case Event::UP:
        step = -1;
        break;
    case Event::RIGHT:
    case Event::DOWN:
        step = 1;
        break;
    default:
        return std::nullopt;
    }
    const auto at = std::find(buttons.begin(), buttons.end(), e.target);
    if (at == buttons.end()) {
        return std::nullopt;
    }
    const int n = count();
    // Adding n before the modulo keeps a leftward step from the first button positive: with 5
    // buttons, index 0 and step -1 give (0 - 1 + 5) % 5 = 4, which is method 5.
    const int next = (static_cast<int>(at - buttons.begin()) + step + n) % n;
    RvButton& chosen = *buttons[static_cast<std::size_t>(next)];
    chosen.setState(true);
    // Every other button that is down goes up, not only the first one found, so afterwards only
    // the chosen button shows selected.
    for (RvButton* b : buttons) {
        if (b != &chosen && b->getState()) {
            b->setState(false);
        }
    }
    placeTabStop();
    chosen.requestFocus();
    return next + 1;
}

void MethodButtons::placeTabStop() {
    const auto down = std::find_if(buttons.begin(), buttons.end(),
                                   [](const RvButton* b) { return b->getState(); });
    // With no button down, the first button becomes the stop; an empty group gets no stop.
    const RvButton* stop = down != buttons.end() ? *down : buttons.empty() ? nullptr : buttons[0];
    for (RvButton* b : buttons) {
        b->setTabStop(b == stop);
    }
}

RvButton& MethodButtons::button(int k) const {
    // at throws for a k outside 1 to count().
    return *buttons.at(static_cast<std::size_t>(k - 1));
}

void MethodButtons::placeRow(int x, int y, int width, int height) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->reshape(x + static_cast<int>(i) * width, y, width, height);
    }
}
