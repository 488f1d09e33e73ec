/*
 * Runs the whiteness strip. paintSlider fills sImg with 210 rows that blend scolor linearly toward
 * white, and paint draws them with the triangle at curPoint. setColor splits a colour into a base
 * without white and a position taken from its smallest channel; initalize makes a colour the base
 * as it is, with the triangle at the top. pick is reached by the mouse, the arrow keys and a
 * screen reader: it clamps the position, sends the colour there as ChooseColor::MOUSE_DOWN and
 * holds it.
 */
#include "ColorSlider.h"

#include "ChooseColor.h"
#include "ColorMath.h"
#include "ColorWords.h"
#include "Colors.h"
#include "Container.h"
#include "Graphics.h"

#include <algorithm>
#include <cmath>

namespace {

Color fromFloats(float r, float g, float b) {
    return Color(ColorMath::toByte(r), ColorMath::toByte(g), ColorMath::toByte(b));
}

} // namespace

ColorSlider::ColorSlider(Color c) : scolor(c) {
    setBackground(Colors::grey);
    setColor(c);
}

void ColorSlider::setColor(Color c) {
    // The smallest channel is the amount of white. m = 0 gives position 1, and m = 255 gives 211
    // (white). m = 128 gives ceil(105.4) = 106, plus 1, which is 107.
    const int m = std::min({c.red, c.green, c.blue});
    const Color base = ColorMath::withoutWhite(c);
    const auto newPoint =
        grid + static_cast<std::int32_t>(std::ceil(static_cast<double>(210 * m) / 255.0));
    scolor = base;
    // The first call comes from the constructor. It only sets state: no gradient, no repaint and
    // no screen-reader notice; paint builds the rows later.
    if (firstrun) {
        curPoint = newPoint;
        firstrun = false;
        held = c;
        return;
    }
    curPoint = newPoint;
    paintSlider();
    repaint();
    // The colour itself, not the one at the triangle, which may differ by a
    // unit.
    hold(c);
}

void ColorSlider::initalize(Color c) {
    scolor = c;
    curPoint = grid;
    paintSlider();
    repaint();
    hold(c);
}

void ColorSlider::hold(Color c) {
    const std::u16string before = accessibleText();
    held = c;
    accessibleValueChanged(before);
}

Color ColorSlider::colorAt(std::int32_t y) const {
    // Position 1 is the base colour. Each position further down adds one row's step toward 255,
    // and colorAt(211) reaches white. The steps come from the last paintSlider, which must have
    // run for the current scolor.
    const auto steps = static_cast<float>(y - 1);
    return fromFloats(static_cast<float>(scolor.red) / 255.0f + rStep * steps,
                      static_cast<float>(scolor.green) / 255.0f + gStep * steps,
                      static_cast<float>(scolor.blue) / 255.0f + bStep * steps);
}

void ColorSlider::paintSlider() {
    float r = static_cast<float>(scolor.red) / 255.0f;
    float g = static_cast<float>(scolor.green) / 255.0f;
    float b = static_cast<float>(scolor.blue) / 255.0f;
    // Each step is the gap to 255 divided over 210 rows. Red 0 gives 255 / 53550, about 0.00476
    // per row.
    rStep = static_cast<float>(255 - scolor.red) / (255.0f * 210.0f);
    gStep = static_cast<float>(255 - scolor.green) / (255.0f * 210.0f);
    bStep = static_cast<float>(255 - scolor.blue) / (255.0f * 210.0f);
    // There are cs_y rows, with row i drawn at y = grid + i. Row 209 stops one step short of
    // white, which only position 211 reaches.
    sImg.assign(static_cast<std::size_t>(cs_y), Color());
    for (std::size_t i = 0; i < sImg.size(); ++i) {
        sImg[i] = fromFloats(r, g, b);
        r += rStep;
        g += gStep;
        b += bStep;
    }
}

void ColorSlider::reshape(int x, int y, int width, int height) {
    Panel::reshape(x, y, width, height);
    // Emptying the rows makes the next paint call paintSlider again.
    sImg.clear(); // the next paint draws the gradient anew
}

void ColorSlider::paintCursor(Graphics& g, std::int32_t oldPoint, std::int32_t newPoint) const {
    g.setColor(Colors::grey);
    // This clears a 5 x 10 box at oldPoint, then draws a triangle at x 20..24 pointing left: 1
    // pixel tall at its tip and 9 pixels at its base.
    g.fillRect(20, oldPoint - 4, 5, 10);
    g.setColor(Colors::black);
    for (int i = 0; i < 5; ++i) {
        g.drawLine(20 + i, newPoint - i, 20 + i, newPoint + i);
    }
}

void ColorSlider::paint(Graphics& g) {
    // The rows are kept from the last change of the base colour; only a new
    // size (reshape) makes them be drawn anew here.
    if (sImg.empty()) {
        paintSlider();
    }
    // The whole strip is painted at once, so the old triangle is gone with
    // the background.
    g.setColor(Colors::grey);
    g.fillRect(0, 0, width(), height());
    // The old point and the new point are the same, because the grey fill has already wiped the
    // old triangle.
    paintCursor(g, curPoint, curPoint);
    if (hasFocus()) {
        g.setColor(Colors::black); // the focus mark
        g.drawRect(0, 0, width() - 1, height() - 1);
    }
    for (std::size_t i = 0; i < sImg.size(); ++i) {
        g.setColor(sImg[i]);
        const int row = grid + static_cast<int>(i);
        g.drawLine(grid, row, grid + cs_x - 1, row);
    }
}

void ColorSlider::update(Graphics& g) {
    // Nothing is cleared first, because paint fills the whole area itself.
    paint(g);
}

void ColorSlider::pick(int y) {
    // The position is clamped to 1..211. The end, one past the last row, gives colorAt(211), pure
    // white.
    y = std::clamp(y, grid, cs_y + grid);
    curPoint = y;
    repaint();
    const Color picked = colorAt(y);
    notifyContainer(ChooseColor::MOUSE_DOWN, {}, picked);
    hold(picked);
}

bool ColorSlider::keyDown(Event& e, int key) {
    if (e.id != Event::KEY_ACTION || (key != Event::UP && key != Event::DOWN)) {
        return false;
    }
    const int step = (e.modifiers & Event::SHIFT_MASK) != 0 ? 1 : 5;
    // With the triangle at 107, Down picks 112 and Shift+Up picks 106.
    pick(curPoint + (key == Event::UP ? -step : step));
    return true;
}

std::optional<Component::AccessibleValue> ColorSlider::accessibleValue() const {
    // The range runs to cs_y (210), not 209, because position 211 is white.
    return AccessibleValue{curPoint - grid, 0, cs_y, 1};
}

void ColorSlider::setAccessibleValue(int value) {
    // Clamped before the offset is added: any int a screen reader sends is
    // a position, without overflow.
    pick(std::clamp(value, 0, cs_y) + grid);
}

std::u16string ColorSlider::accessibleText() const {
    return ColorWords::spoken(held);
}

bool ColorSlider::mouseDown(Event&, int, int y) {
    pick(y);
    isMouseDown = true;
    return true;
}

bool ColorSlider::mouseDrag(Event&, int, int y) {
    if (isMouseDown) {
        pick(y);
    }
    return true;
}

bool ColorSlider::mouseUp(Event&, int, int) {
    // A release sends nothing, so the colour of the last pick stands.
    isMouseDown = false;
    return true;
}
