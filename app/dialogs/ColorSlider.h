#pragma once

#include "Panel.h"

#include <cstdint>
#include <optional>
#include <vector>

// The colour chooser's whiteness strip: a gradient from a base colour at the
// top to white at the bottom (17 x 210 at (1, 1)) with a small black triangle
// marking the position, from 1 (the base colour) to 211 (white). A press or
// drag moves the triangle to the pointer's height and tells the chooser the
// colour there (ChooseColor::MOUSE_DOWN).
class ColorSlider final : public Panel {
public:
    explicit ColorSlider(Color c);

    // Splits the colour into a base colour without white and an amount of
    // white that sets the position.
    void setColor(Color c);
    // Makes the colour, as it is, the base colour, with the position at the top.
    void initalize(Color c);
    Color baseColor() const { return scolor; }
    std::int32_t position() const { return curPoint; }
    // The colour at a position from 1 to 211.
    Color colorAt(std::int32_t y) const;

    void reshape(int x, int y, int width, int height) override;
    void paint(Graphics& g) override;
    void update(Graphics& g) override;
    bool mouseDown(Event& e, int x, int y) override;
    bool mouseDrag(Event& e, int x, int y) override;
    bool mouseUp(Event& e, int x, int y) override;
    // The up and down arrow keys move the triangle by 5 (1 with Shift) and
    // pick the colour there, as a click there would.
    bool keyDown(Event& e, int key) override;

    // Reached by Tab; a click leaves the focus where it is.
    bool isFocusTraversable() const override { return true; }
    bool focusOnClick() const override { return false; }
    // For a screen reader: a value from 0 (the base colour) to 210 (white)
    // whose text is the colour the strip holds (the one set or last picked:
    // "#RRGGBB" and its words). Each move tells the new value, which a
    // screen reader speaks as that text.
    AccessibleRole accessibleRole() const override { return AccessibleRole::SpinBox; }
    std::optional<AccessibleValue> accessibleValue() const override;
    void setAccessibleValue(int value) override;
    std::u16string accessibleText() const override;
    // The colour the strip holds: the one given to setColor or initalize,
    // else the last picked.
    Color heldColor() const { return held; }

private:
    // Computes the gradient's rows (and the steps between them) from the base
    // colour.
    void paintSlider();
    void paintCursor(Graphics& g, std::int32_t oldPoint, std::int32_t newPoint) const;
    void pick(int y);
    // Holds `c` and tells a screen reader.
    void hold(Color c);

    Color scolor;
    float rStep = 0;
    float gStep = 0;
    float bStep = 0;
    std::int32_t curPoint = 1;
    bool isMouseDown = false;
    std::vector<Color> sImg; // the gradient's rows; empty until drawn
    std::int32_t grid = 1;
    std::int32_t cs_x = 17;
    std::int32_t cs_y = 210;
    bool firstrun = true;
    Color held;
};
