#pragma once

#include "Canvas.h"

#include <cstdint>
#include <memory>
#include <optional>

class Container;
class Image;

// The colour chooser's picking area: the hue runs from left to right and the
// brightness falls from top to bottom over a 175 x 210 field at (1, 1), with a
// crosshair at the current colour. A press or drag tells the chooser the
// colour at the pointer (ChooseColor::MOUSE_DOWN); a release tells it the
// colour at the crosshair, which then moves to the last picked point
// (ChooseColor::MOUSE_UP).
class ColorPal final : public Canvas {
public:
    ColorPal(Container* masterPan, std::shared_ptr<Image> picture);

    // Places the crosshair for the colour, its white part taken out.
    void setColor(Color c);
    Point crosshair() const { return {curx, cury}; }

    void paint(Graphics& g) override;
    void update(Graphics& g) override;
    bool mouseDown(Event& e, int x, int y) override;
    bool mouseDrag(Event& e, int x, int y) override;
    bool mouseUp(Event& e, int x, int y) override;
    bool mouseExit(Event& e, int x, int y) override;
    // The arrow keys move the crosshair by 5 points (1 with Shift) and pick
    // the colour there, as a click there would.
    bool keyDown(Event& e, int key) override;

    // Reached by Tab; a click leaves the focus where it is.
    bool isFocusTraversable() const override { return true; }
    bool focusOnClick() const override { return false; }
    // For a screen reader: a value, the crosshair's place (row by row,
    // 0 to 175 x 210 - 1), whose text is the colour the palette holds (the
    // one set or last picked: "#RRGGBB" and its words). Each move tells the
    // new value, which a screen reader speaks as that text.
    AccessibleRole accessibleRole() const override { return AccessibleRole::SpinBox; }
    std::optional<AccessibleValue> accessibleValue() const override;
    // Moves the crosshair there and picks the colour, as a click would.
    void setAccessibleValue(int value) override;
    std::u16string accessibleText() const override;
    // The colour the palette holds.
    Color heldColor() const { return held; }

    // The colour at point (x, y) of the picking area.
    static Color setRGB(int x, int y);

private:
    void clampToArea(int& x, int& y) const;
    void send(int id, Color c);
    // Holds `c` and tells a screen reader, when anything it hears changed.
    void hold(Color c);

    std::shared_ptr<Image> colorPal;
    std::int32_t gridx = 1;
    std::int32_t gridy = 1;
    std::int32_t curx = 1;
    std::int32_t cury = 1;
    std::int32_t cp_height = 210;
    std::int32_t cp_width = 175;
    Container* masterPan;
    bool isMouseDown = false;
    Color held;
};
