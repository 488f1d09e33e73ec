#pragma once

#include "Panel.h"

#include <cstdint>
#include <memory>
#include <optional>

class Image;
class RvButton;
class TextField;

// A compact entry for one colour channel: a three-column text field with an
// up and a down arrow button at its right. The arrows change the value by 5
// within 0 to 255 and repeat while held (first step 200 ms after the press,
// then every 70 ms, and the step already waiting when the button is let go);
// they are for the mouse and no Tab stops. The keyboard takes only digits
// and a few editing keys into the field; the Up and Down arrow keys step the
// value as the arrows do (by 1 with Shift). Enter, every arrow step and
// every arrow key's step tell the container VALUE_CHANGED; Enter and Escape
// then go on to the container (a dialog's OK and cancel).
class NumField final : public Panel {
public:
    static constexpr int VALUE_CHANGED = 10020;

    NumField(std::shared_ptr<Image> upImage, std::shared_ptr<Image> downImage);
    ~NumField() override;

    // Shows the number as it is: no clamping, no event.
    void setValue(std::int32_t value);
    // The value within 0 to 255; text that is no number reads as 0, and text
    // outside the range is rewritten to the limit it passed.
    std::int32_t getValue();

    void start();
    void stop();

    // A spin box with the number as its value; the name goes to the text
    // field and, with "fel" and "le", to the arrows.
    void setAccessibleName(const std::u16string& name) override;
    AccessibleRole accessibleRole() const override { return AccessibleRole::SpinBox; }
    std::optional<AccessibleValue> accessibleValue() const override;
    void setAccessibleValue(int value) override;

    bool handleEvent(Event& e) override;
    // The key filter, the Up and Down steps, and Enter's VALUE_CHANGED;
    // returns whether the key stops here.
    bool keyDown(Event& e, int key) override;
    // The children cover everything; nothing to clear.
    void update(Graphics& g) override;

private:
    // One repeat: the step whose wait has run out, then the next wait while
    // this repeat is still the one wanted.
    void run(const std::shared_ptr<int>& repeat);
    // Whether the key reaches the text field: digits and a few editing keys.
    static bool passesKeyFilter(int key);
    // One step of `by` from the value read, kept within 0 to 255, and
    // VALUE_CHANGED.
    void step(std::int32_t by);
    void sendValueChanged();

    RvButton* buttUp = nullptr;
    RvButton* buttDn = nullptr;
    TextField* numField = nullptr;
    bool isUpPushed = false;
    std::shared_ptr<int> th; // the repeat that is meant to run, if any
    // Steps waiting on the clock, cancelled when the field goes away.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
