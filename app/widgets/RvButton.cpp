/*
 * A panel that acts as a push button or, when radio, a radio button, with the bool inverted as its
 * only pressed state. The mouse handlers flip inverted, repaint and report BUTTON_DOWN, BUTTON_UP,
 * MOUSE_ENTER or MOUSE_EXIT to the container through send. click, keyDown and accessiblePress all
 * go through mouseDown then mouseUp, so keyboard and accessibility presses behave like mouse
 * presses. A push button pops back up on release. A radio button stays down until setState clears
 * it.
 */
#include "RvButton.h"

#include "ColorString.h"
#include "Colors.h"
#include "Graphics.h"
#include "Image.h"
#include "RvRender.h"
#include "BorderShades.h"

#include <algorithm>
#include <utility>

RvButton::RvButton(std::shared_ptr<Image> image, std::u16string toolTip, std::u16string buttonId,
                   bool radioButton)
    : ToolTip(std::move(toolTip)), normalImage(std::move(image)), radio(radioButton),
      ButtonId(std::move(buttonId)) {}

// Members are built in declaration order, so btitle copies caption before ButtonId moves it.
RvButton::RvButton(std::u16string caption, std::u16string toolTip)
    : btitle(caption), ToolTip(std::move(toolTip)), isText(true), ButtonId(std::move(caption)) {
    // setFont fills fm, linediff and baseline; without them preferredSize and paint skip the
    // caption.
    setFont(Font(u"Helvetica", Font::PLAIN, 12));
    // Goes through the override, so the caption colour is chosen from the start.
    setBackground(Colors::lightGrey);
}

RvButton::RvButton(std::u16string caption) : RvButton(std::move(caption), u"") {}

void RvButton::setState(bool state) {
    // Only a real change of a radio button is reported as a checked change; the repaint happens
    // either way.
    const bool changed = inverted != state;
    inverted = state;
    repaint();
    if (changed && radio) {
        accessibleCheckedChanged();
    }
}

void RvButton::click() {
    Event e;
    e.target = this;
    // The coordinates are ignored by both handlers, so 0, 0 stands for any point.
    mouseDown(e, 0, 0);
    mouseUp(e, 0, 0);
}

void RvButton::setTabStop(bool stop) {
    if (tabStop != stop) {
        tabStop = stop;
        applyFocusPolicy();
    }
}

bool RvButton::keyDown(Event& e, int key) {
    // Only an unmodified key press counts; other keys fall through as unhandled.
    if (e.id == Event::KEY_PRESS && (key == u' ' || key == Event::ENTER) && e.modifiers == 0) {
        // mouseDown is silent on an already pressed button, so this is the only way a reselection
        // reaches the container.
        if (radio && inverted) {
            send(BUTTON_DOWN, ButtonId);
        }
        click();
        return true;
    }
    return false;
}

AccessibleRole RvButton::accessibleRole() const {
    return radio ? AccessibleRole::RadioButton : AccessibleRole::PushButton;
}

std::u16string RvButton::ownAccessibleName() const {
    return isText ? btitle : ColorString::plainText(ToolTip);
}

std::u16string RvButton::ownAccessibleDescription() const {
    if (!isText) {
        return {};
    }
    std::u16string text = ColorString::plainText(ToolTip);
    if (shownColor) {
        // With an empty tooltip the description is just "#" and the hex; otherwise a space
        // separates them.
        text += text.empty() ? u"#" : u" #";
        text += RvRender::ints2hex(*shownColor);
    }
    return text;
}

void RvButton::setBackground(Color c) {
    Panel::setBackground(c);
    if (isText) {
        // The brightest channel decides: (200, 50, 50) gives 0.78 and a black caption, (100, 100,
        // 150) gives 0.59 and a white one.
        const float brightness = static_cast<float>(std::max({c.red, c.green, c.blue})) / 255.0f;
        fgColor = brightness > 0.6f ? Colors::black : Colors::white;
    }
}

void RvButton::setButtonColor(Color c) {
    setBackground(c);
    repaint();
    // Compared before assigning; the first call always counts as a change because shownColor
    // starts empty.
    const bool changed = shownColor != c;
    shownColor = c;
    if (changed) {
        accessibleDescriptionChanged();
    }
}

void RvButton::setForeground(Color c) {
    fgColor = c;
    Panel::setForeground(c);
}

void RvButton::setFont(const Font& f) {
    font = f;
    Panel::setFont(f);
    fm.emplace(f);
    linediff = fm->getHeight();
    baseline = fm->getAscent();
    repaint();
}

Size RvButton::preferredSize() {
    int w = 0;
    int h = 0;
    if (isText && fm) {
        // 6 leaves 3 pixels per side for the border rings: a 40-pixel caption of line height 14
        // asks for 46 by 20.
        w = fm->stringWidth(btitle) + 6;
        h = linediff + 6;
    }
    if (normalImage) {
        w = std::max(w, normalImage->getWidth(this) + 6);
        h = std::max(h, normalImage->getHeight(this) + 6);
    }
    return {w, h};
}

void RvButton::paintBorder(Graphics& g, int w, int h) {
    // The outer ring is darker and the middle one is plain, both raised unless inverted. The
    // innermost flat ring is repainted black when focused.
    g.setColor(darker(bgColor));
    g.draw3DRect(0, 0, w - 1, h - 1, !inverted);
    g.setColor(bgColor);
    g.draw3DRect(1, 1, w - 3, h - 3, !inverted);
    g.setColor(bgColor);
    g.drawRect(2, 2, w - 5, h - 5);
}

void RvButton::paint(Graphics& g) {
    const int w = width();
    const int h = height();
    paintBorder(g, w, h);
    if (isText && font && fm) {
        g.setFont(*font);
        g.setColor(fgColor);
        // Centring: for w 46 and caption width 40, x is (46 - 40 + 1) >> 1 = 3; for h 20 and
        // baseline 11, y is (31 >> 1) - 1 = 14.
        g.drawString(btitle, (w - fm->stringWidth(btitle) + 1) >> 1, ((h + baseline) >> 1) - 1);
    }
    if (normalImage) {
        g.drawImage(*normalImage, (w - normalImage->getWidth(this)) >> 1,
                    (h - normalImage->getHeight(this)) >> 1, this);
    }
    if (hasFocus()) {
        // The focus mark: the innermost ring of the border in black, drawn
        // last, so that an image does not cover it.
        g.setColor(Colors::black);
        g.drawRect(2, 2, w - 5, h - 5);
    }
}

void RvButton::send(int id, const std::u16string& arg) {
    notifyContainer(id, arg);
}

bool RvButton::mouseEnter(Event&, int, int) {
    send(MOUSE_ENTER, ToolTip);
    return true;
}

bool RvButton::mouseExit(Event&, int, int) {
    // A pressed push button that loses the pointer pops up without BUTTON_UP; a radio button keeps
    // its state.
    if (inverted && !radio) {
        inverted = false;
        repaint();
    }
    send(MOUSE_EXIT, u"");
    return true;
}

bool RvButton::mouseDown(Event&, int, int) {
    // A press on a button already down, such as a selected radio button, does nothing and sends
    // nothing.
    if (!inverted) {
        inverted = true;
        repaint();
        if (radio) {
            accessibleCheckedChanged();
        }
        send(BUTTON_DOWN, ButtonId);
    }
    return true;
}

bool RvButton::mouseUp(Event&, int, int) {
    // BUTTON_UP only follows a press seen by this button; only a push button is released here.
    if (inverted) {
        send(BUTTON_UP, ButtonId);
        if (!radio) {
            inverted = false;
            repaint();
        }
    }
    return true;
}
