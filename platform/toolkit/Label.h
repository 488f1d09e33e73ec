#pragma once

#include "Component.h"

#include <string>

// One line of text in the foreground colour, aligned left, centred or right
// and centred vertically. Never takes the focus.
class Label : public Component {
public:
    static constexpr int LEFT = 0;
    static constexpr int CENTER = 1;
    static constexpr int RIGHT = 2;

    explicit Label(std::u16string text = {}, int alignment = LEFT);

    void setText(const std::u16string& text);
    const std::u16string& getText() const { return text_; }
    void setAlignment(int alignment);
    int getAlignment() const { return alignment_; }

    // The text's width plus 4 on each side; the line height plus 4.
    Size preferredSize() override;
    // A label named by its text.
    AccessibleRole accessibleRole() const override { return AccessibleRole::Label; }
    std::u16string accessibleText() const override { return text_; }
    void paint(Graphics& g) override;

protected:
    std::u16string ownAccessibleName() const override { return text_; }

private:
    std::u16string text_;
    int alignment_;
};
