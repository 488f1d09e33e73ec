#pragma once

#include "Panel.h"

#include <memory>
#include <optional>
#include <string>

class Image;

// The application's own push button: a caption or an image inside a
// three-ring 3-D border, drawn sunken while pressed, optionally one of a
// radio group (staying pressed after release). It tells its container about
// the pointer entering and leaving and about presses and releases by calling
// the container's handleEvent with events of its own.
class RvButton final : public Panel {
public:
    static constexpr int MOUSE_ENTER = 10000; // argument: the status text
    static constexpr int MOUSE_EXIT = 10001;  // no argument
    static constexpr int BUTTON_UP = 10002;   // argument: the button's id
    static constexpr int BUTTON_DOWN = 10003; // argument: the button's id

    // An image button.
    RvButton(std::shared_ptr<Image> image, std::u16string toolTip, std::u16string buttonId,
             bool radio);
    // A text button; its id is its caption.
    RvButton(std::u16string caption, std::u16string toolTip);
    explicit RvButton(std::u16string caption);

    bool getState() const { return inverted; }
    void setState(bool state);
    // What a mouse click does: a press, then a release.
    void click();

    // The fill; a text button also takes a black or white caption by the
    // fill's brightness.
    void setBackground(Color c) override;
    void setButtonColor(Color c);
    void setForeground(Color c) override;
    void setFont(const Font& f) override;

    // The caption colour in use.
    Color captionColor() const { return fgColor; }
    const std::u16string& buttonId() const { return ButtonId; }

    Size preferredSize() override;
    void paint(Graphics& g) override;
    void paintBorder(Graphics& g, int w, int h);

    bool mouseEnter(Event& e, int x, int y) override;
    bool mouseExit(Event& e, int x, int y) override;
    bool mouseDown(Event& e, int x, int y) override;
    bool mouseUp(Event& e, int x, int y) override;
    // Space, or Enter, on the focused button clicks it. On a radio button
    // that is already selected the container also hears BUTTON_DOWN first:
    // choosing it by keyboard is a choice, as choosing any other one is
    // (the mouse's press on it stays silent).
    bool keyDown(Event& e, int key) override;

    // Reached by Tab unless taken out of the Tab order (it can still take
    // the focus from the program); a click leaves the focus where it is.
    bool isFocusTraversable() const override { return tabStop; }
    bool focusOnClick() const override { return false; }
    void setTabStop(bool stop);

    // A push button named by its caption and described by its hover text
    // (and, once given a colour, the colour as hex); a method button of a
    // radio group is a radio button named by its hover text.
    AccessibleRole accessibleRole() const override;
    bool accessibleCheckable() const override { return radio; }
    bool accessibleChecked() const override { return radio && inverted; }
    void accessiblePress() override { click(); }

protected:
    std::u16string ownAccessibleName() const override;
    std::u16string ownAccessibleDescription() const override;

private:
    void send(int id, const std::u16string& arg);

    std::u16string btitle;
    std::u16string ToolTip;
    bool inverted = false;
    bool isText = false;
    Color fgColor{0, 0, 0};
    std::shared_ptr<Image> normalImage;
    bool radio = false;
    bool tabStop = true;
    std::u16string ButtonId;
    int linediff = 0;
    int baseline = 0;
    std::optional<Font> font;
    std::optional<FontMetrics> fm;
    std::optional<Color> shownColor; // set by setButtonColor
    const Color bgColor{192, 192, 192};
};
