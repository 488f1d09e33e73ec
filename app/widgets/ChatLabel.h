#pragma once

#include "Panel.h"

#include <cstdint>
#include <string>

// A one-line label that shows a colour-code string in its colours on a solid
// background, optionally in a raised 3-D frame and with a small arrow at its
// right end. It paints its whole area itself and never takes the focus.
class ChatLabel final : public Panel {
public:
    static constexpr std::int32_t ARROW_UP = 1;
    static constexpr std::int32_t ARROW_DOWN = 2;

    ChatLabel();
    explicit ChatLabel(std::u16string text);
    ChatLabel(std::u16string text, std::int32_t arrowType);
    ChatLabel(std::u16string text, Color foreground, Color background, const Font& font, bool is3D);
    ChatLabel(std::u16string text, Color foreground, Color background, const Font& font, bool is3D,
              std::int32_t arrowType);

    void setBackground(Color color) override;
    void setForeground(Color color) override;
    void setFont(const Font& f) override;
    void setText(std::u16string newText);
    const std::u16string& getText() const { return text; }
    void setArrow(std::int32_t type);
    // Takes effect at the next paint.
    void set3D(bool flag) { is3D = flag; }

    void update(Graphics& g) override;
    void paint(Graphics& g) override;
    // The width of the text with its colour codes; the line height plus 4.
    Size preferredSize() override;
    bool isFocusTraversable() const override { return false; }

    // A label whose name and text are what it shows, without the colour
    // codes; a change of the text is told to a screen reader. A window's
    // status line is a status bar instead, which screen readers read on the
    // user's request.
    AccessibleRole accessibleRole() const override { return role; }
    void setStatusBar() { role = AccessibleRole::StatusBar; }
    std::u16string accessibleText() const override;

protected:
    std::u16string ownAccessibleName() const override { return accessibleText(); }

private:
    void drawArrow(Graphics& g, int w, int h) const;

    Color fgColor;
    Color bgColor;
    Font font;
    FontMetrics fm;
    std::u16string text;
    std::int32_t linediff = 0;
    std::int32_t baseline = 0;
    bool is3D;
    std::int32_t arrowType;
    AccessibleRole role = AccessibleRole::Label;
};
