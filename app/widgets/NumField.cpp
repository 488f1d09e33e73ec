/*
 * Pairs a text field with two repeat buttons. The value lives only in the field's text: getValue
 * parses and clamps it, and setValue writes it. Holding an arrow starts a clock-driven repeat,
 * identified by a fresh token in th. Each scheduled step checks both that token and the shared
 * alive flag, so releasing the button or destroying the field ends the chain without cancelling
 * anything on the clock.
 */
#include "NumField.h"

#include "Clock.h"
#include "NumberText.h"
#include "RvButton.h"
#include "TextField.h"

#include <algorithm>
#include <string>
#include <utility>

NumField::NumField(std::shared_ptr<Image> upImage, std::shared_ptr<Image> downImage) {
    auto down = std::make_unique<RvButton>(std::move(downImage), u"", u"", false);
    auto up = std::make_unique<RvButton>(std::move(upImage), u"", u"", false);
    auto field = std::make_unique<TextField>(u"0", 3);
    buttDn = &add(std::move(down));
    buttUp = &add(std::move(up));
    numField = &add(std::move(field));
    // Pasted or dropped text meets the same filter as typed keys: only the
    // characters that typing lets into the field get in.
    numField->setInputFilter([](std::u16string_view text) {
        std::u16string kept;
        for (char16_t c : text) {
            // Only printable ASCII that the key filter admits survives, so pasted "1a2" becomes
            // "12".
            if (c >= u' ' && c < 127 && passesKeyFilter(c)) {
                kept += c;
            }
        }
        return kept;
    });
    // The arrows are for the mouse: the keyboard steps with the Up and Down
    // keys in the field, so Tab goes from field to field.
    buttDn->setTabStop(false);
    buttUp->setTabStop(false);
    numField->reshape(0, 0, 55, 24);
    buttUp->reshape(55, 0, 17, 12);
    buttDn->reshape(55, 12, 17, 12);
}

// Clears the flag that pending steps share, so a step the clock fires after destruction does
// nothing.
NumField::~NumField() {
    *alive = false;
}

void NumField::setValue(std::int32_t value) {
    numField->setText(NumberText::decimal(value));
    accessibleValueChanged();
}

void NumField::setAccessibleName(const std::u16string& name) {
    Panel::setAccessibleName(name);
    numField->setAccessibleName(name);
    buttUp->setAccessibleName(name + u" fel");
    buttDn->setAccessibleName(name + u" le");
}

std::optional<Component::AccessibleValue> NumField::accessibleValue() const {
    // As getValue reads the text, without rewriting it.
    const std::optional<std::int32_t> value =
        NumberText::parseInt32(std::u16string_view(numField->getText()), 10);
    // The reading is clamped to 0 to 255 for the screen reader alone; the text itself is left as
    // typed.
    return AccessibleValue{value ? std::clamp(*value, 0, 255) : 0, 0, 255, 5};
}

void NumField::setAccessibleValue(int value) {
    // This clamps, unlike setValue, so a screen reader that sets 300 shows 255, and the container
    // is told of the change.
    setValue(std::clamp(value, 0, 255));
    sendValueChanged();
}

std::int32_t NumField::getValue() {
    const std::optional<std::int32_t> value =
        NumberText::parseInt32(std::u16string_view(numField->getText()), 10);
    // Rewrites the text so the field shows what is returned: "-4" or "abc" become "0", and "300"
    // becomes "255".
    if (!value || *value < 0) {
        numField->setText(u"0");
        return 0;
    }
    if (*value > 255) {
        numField->setText(u"255");
        return 255;
    }
    return *value;
}

void NumField::start() {
    if (th) {
        return;
    }
    // Each press gets a fresh token. A pending step from an earlier, released press finds th
    // unequal to its own token and does not schedule again.
    th = std::make_shared<int>(0);
    auto repeat = th;
    auto stillHere = alive;
    Clock::current().schedule(200, [this, repeat, stillHere] {
        if (*stillHere) {
            run(repeat);
        }
    });
}

void NumField::stop() {
    th.reset();
}

void NumField::step(std::int32_t by) {
    // getValue has already clamped the text it read, so at 253 a +5 step shows 255, and at 2 a -5
    // step shows 0.
    setValue(std::clamp(getValue() + by, 0, 255));
    sendValueChanged();
}

void NumField::run(const std::shared_ptr<int>& repeat) {
    step(isUpPushed ? 5 : -5);
    if (th != repeat) {
        return; // let go while this step was waiting
    }
    auto stillHere = alive;
    Clock::current().schedule(70, [this, repeat, stillHere] {
        if (*stillHere) {
            run(repeat);
        }
    });
}

void NumField::sendValueChanged() {
    notifyContainer(VALUE_CHANGED);
}

bool NumField::handleEvent(Event& e) {
    if (e.id == Event::ACTION_EVENT && e.target == numField) {
        return true; // Enter has told VALUE_CHANGED already
    }
    if (e.target == buttUp || e.target == buttDn) {
        switch (e.id) {
        case RvButton::BUTTON_DOWN:
            // Remembered for each press, so run steps in the direction of the button pressed last.
            isUpPushed = e.target == buttUp;
            start();
            break;
        case RvButton::BUTTON_UP:
        case RvButton::MOUSE_EXIT:
            stop();
            break;
        default:
            break;
        }
    }
    return Panel::handleEvent(e);
}

bool NumField::passesKeyFilter(int key) {
    switch (key) {
    case Event::BACK_SPACE:
    case Event::TAB:
    case '`':
    case Event::DELETE:
    case Event::LEFT:
    case Event::RIGHT:
        return true;
    default:
        return key >= '0' && key <= '9';
    }
}

bool NumField::keyDown(Event& e, int key) {
    if (e.id == Event::KEY_ACTION && (key == Event::UP || key == Event::DOWN) &&
        (e.modifiers & ~Event::SHIFT_MASK) == 0) {
        // Shift alone narrows the step to 1; any other modifier falls through to the key filter
        // below.
        const std::int32_t by = (e.modifiers & Event::SHIFT_MASK) != 0 ? 1 : 5;
        step(key == Event::UP ? by : -by);
        return true;
    }
    if (key == Event::ENTER) {
        // The typed number first, then the container's own Enter.
        sendValueChanged();
        return false;
    }
    if (key == Event::ESCAPE) {
        return false;
    }
    // Returning true swallows the key, so letters never reach the field; digits and the editing
    // keys return false and go on to it.
    return !passesKeyFilter(key);
}

void NumField::update(Graphics& /*g*/) {}
