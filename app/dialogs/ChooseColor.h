#pragma once

#include "Dialog.h"

#include <cstdint>

class Canvas;
class ColorPal;
class ColorSlider;
class Label;
class NumField;
class RvButton;
struct RavolaSettings;

// The modal dialog in which one of the seven colours of the settings is
// chosen, by the hue/brightness palette, the whiteness slider or red, green
// and blue numbers, all kept in step. OK (and Enter, from a number field with
// the number typed there) stores the colour of the three numbers in entry
// `id` of the settings' `color`; Mégse, Escape (wherever the focus is) and the
// close box store nothing; Alkalmaz brings the other views in line with the
// numbers.
class ChooseColor final : public Dialog {
public:
    // What the palette (ColorPal) and the whiteness strip (ColorSlider) tell
    // the chooser, with a colour.
    static constexpr int MOUSE_DOWN = 10010; // a pick on the palette or slider
    static constexpr int MOUSE_UP = 10011;   // a release on the palette

    // A dialog of `owner` (the window that opens it, where it opens: at the
    // owner's position plus 20 right and 20 down) that edits `master`, which
    // must outlive it.
    ChooseColor(Window& owner, RavolaSettings& master, std::int32_t id);

    // Shows the colour in the hex text, the preview and the fields, and makes
    // `newId` the entry that OK writes.
    void setColor(Color c, std::int32_t newId);

    void layout() override;
    void paint(Graphics& g) override;
    bool handleEvent(Event& e) override;

private:
    friend struct ChooseColorProbe; // lets the tests look inside

    void drawframe();
    void setColors(Color c);
    Color fieldsColor();
    void paintBorder(Graphics& g, const Rect& r) const;

    Canvas* colCanvas = nullptr;
    Label* labelRed = nullptr;
    Label* labelGreen = nullptr;
    Label* labelBlue = nullptr;
    ColorPal* colGrid = nullptr;
    ColorSlider* colorslider = nullptr;
    RvButton* buttOk = nullptr;
    RvButton* buttCancel = nullptr;
    RvButton* buttApply = nullptr;
    Label* labelHex = nullptr;
    Label* labelHexTxt = nullptr;
    NumField* numFieldRed = nullptr;
    NumField* numFieldGreen = nullptr;
    NumField* numFieldBlue = nullptr;
    std::int32_t id;
    RavolaSettings& master; // the settings whose colours it edits
    Color preview;
};
