/*
 * Runs the picking area. A press, a drag, an arrow key or a screen-reader value moves the
 * crosshair, clamped to the 175 x 210 area at (1, 1), and send passes the colour there to the
 * chooser and holds it for the accessible text. setRGB maps a point to a hue along x and a
 * brightness down y, at full saturation. setColor maps the other way, after taking the white out.
 * A release sends MOUSE_UP with the crosshair's colour.
 */
#include "ColorPal.h"

#include "ChooseColor.h"
#include "ColorMath.h"
#include "ColorWords.h"
#include "Colors.h"
#include "Container.h"
#include "Graphics.h"
#include "Image.h"

#include <algorithm>
#include <utility>

ColorPal::ColorPal(Container* master, std::shared_ptr<Image> picture)
    : colorPal(std::move(picture)), masterPan(master) {
    setBackground(Colors::grey);
}

Color ColorPal::setRGB(int x, int y) {
    // The area's points arrive shifted by one. x - 1 = 0 gives hue 0, and y - 1 = 105 gives
    // brightness 0.5. The last row, y - 1 = 209, gives brightness 1/210.
    const float brightness = 1.0f - static_cast<float>(y) / 210.0f;
    const float hue = static_cast<float>(x) / 175.0f;
    return ColorMath::HSBtoRGB(hue, 1.0f, brightness);
}

void ColorPal::setColor(Color c) {
    const Color pure = ColorMath::withoutWhite(c);
    const auto hsb = ColorMath::RGBtoHSB(pure.red, pure.green, pure.blue);
    // This inverts setRGB and adds the area's offset of 1. Truncation can move the point by a
    // unit: hue 0.5 gives 87 + 1 = 88, where setRGB yields hue 87/175.
    curx = static_cast<std::int32_t>(hsb[0] * 175.0f) + 1;
    cury = static_cast<std::int32_t>((1.0 - static_cast<double>(hsb[2])) * 210.0) + 1;
    repaint();
    // The colour itself, not the crosshair's, which may differ by a unit.
    hold(c);
}

void ColorPal::hold(Color c) {
    // The old text is read before `held` changes, so accessibleValueChanged can compare it with
    // the new one.
    const std::u16string before = accessibleText();
    held = c;
    accessibleValueChanged(before);
}

std::optional<Component::AccessibleValue> ColorPal::accessibleValue() const {
    // The place is counted row by row from the area's corner. The crosshair at (3, 2) gives (2 -
    // 1) * 175 + (3 - 1) = 177, within the range 0 to 36749.
    return AccessibleValue{(cury - gridy) * cp_width + (curx - gridx), 0, cp_width * cp_height - 1,
                           1};
}

void ColorPal::setAccessibleValue(int value) {
    // Clamped first: any int a screen reader sends is a place, without
    // overflow.
    const int place = std::clamp(value, 0, cp_width * cp_height - 1);
    Event e;
    e.target = this;
    e.id = Event::MOUSE_DOWN;
    // This undoes accessibleValue: 177 gives x = 1 + 177 % 175 = 3 and y = 1 + 177 / 175 = 2. Both
    // a press and a release run, so the chooser gets MOUSE_DOWN and MOUSE_UP, as for a click.
    mouseDown(e, gridx + place % cp_width, gridy + place / cp_width);
    mouseUp(e, gridx + place % cp_width, gridy + place / cp_width);
}

std::u16string ColorPal::accessibleText() const {
    return ColorWords::spoken(held);
}

bool ColorPal::keyDown(Event& e, int key) {
    if (e.id != Event::KEY_ACTION) {
        return false;
    }
    const int step = (e.modifiers & Event::SHIFT_MASK) != 0 ? 1 : 5;
    int x = curx;
    int y = cury;
    switch (key) {
    case Event::LEFT:
        x -= step;
        break;
    case Event::RIGHT:
        x += step;
        break;
    case Event::UP:
        y -= step;
        break;
    case Event::DOWN:
        y += step;
        break;
    default:
        return false;
    }
    // No clamping is needed here, because mouseDown clamps: Left at x = 3 with a step of 5 lands
    // at 1.
    mouseDown(e, x, y);
    mouseUp(e, x, y);
    return true;
}

void ColorPal::paint(Graphics& g) {
    if (colorPal) {
        g.drawImage(*colorPal, gridx, gridy, this);
    }
    g.setColor(Colors::grey);
    g.drawLine(0, 0, 176, 0);
    g.drawLine(0, 0, 0, 211);
    g.drawLine(176, 0, 176, 211);
    // The crosshair is black where cury < 140 and curx < 105, or where cury < 70 and curx >= 70,
    // and grey everywhere else.
    const bool dark =
        (cury < 2 * 210 / 3 && curx < 3 * 175 / 5) || (cury < 210 / 3 && curx >= 2 * 175 / 5);
    g.setColor(dark ? Colors::black : Colors::grey);
    // Each arm is 4 pixels long, leaving the centre and one pixel on each side of it blank.
    g.drawLine(curx - 5, cury, curx - 2, cury);
    g.drawLine(curx + 5, cury, curx + 2, cury);
    g.drawLine(curx, cury - 5, curx, cury - 2);
    g.drawLine(curx, cury + 5, curx, cury + 2);
    if (hasFocus()) {
        g.setColor(Colors::black); // the focus mark
        g.drawRect(0, 0, width() - 1, height() - 1);
    }
}

void ColorPal::update(Graphics& g) {
    // The picture and the frame lines leave the bottom row (y 211) to the
    // grey background, so the background is filled first; the toolkit paints
    // through a back buffer, so this does not flicker.
    g.setColor(getBackground());
    g.fillRect(0, 0, width(), height());
    paint(g);
}

void ColorPal::clampToArea(int& x, int& y) const {
    x = std::clamp(x, gridx, gridx + cp_width - 1);
    y = std::clamp(y, gridy, gridy + cp_height - 1);
}

void ColorPal::send(int id, Color c) {
    notifyContainer(id, {}, c);
    hold(c);
}

bool ColorPal::mouseDown(Event&, int x, int y) {
    // Clamping before storing keeps curx in 1..175 and cury in 1..210.
    clampToArea(x, y);
    curx = x;
    cury = y;
    isMouseDown = true;
    send(ChooseColor::MOUSE_DOWN, setRGB(x - 1, y - 1));
    return true;
}

bool ColorPal::mouseDrag(Event&, int x, int y) {
    if (isMouseDown) {
        clampToArea(x, y);
        curx = x;
        cury = y;
        send(ChooseColor::MOUSE_DOWN, setRGB(x - 1, y - 1));
    }
    return true;
}

bool ColorPal::mouseUp(Event&, int, int) {
    isMouseDown = false;
    repaint();
    // The release point is ignored: the colour sent is the one at the crosshair, set by the last
    // press or drag.
    send(ChooseColor::MOUSE_UP, setRGB(curx - 1, cury - 1));
    return true;
}

bool ColorPal::mouseExit(Event&, int, int) {
    // Leaving the area ends the drag, so coming back in moves nothing until there is a new press.
    isMouseDown = false;
    return true;
}
