/*
 * Builds and runs the colour chooser. drawframe creates the palette, the whiteness slider, the
 * preview canvas, three number fields, labels and buttons, hands each one to the dialog and keeps
 * a raw pointer to it, then shows the settings' current colour. A pick on the palette or the
 * slider arrives as a MOUSE_DOWN event and goes through setColors, which refreshes the hex text,
 * the preview and the fields; a release on the palette makes its colour the slider's new base.
 * Editing a number field only recolours the preview. Alkalmaz pushes the fields' colour back into
 * the palette and slider, and OK writes it to settings entry `id`.
 */
#include "ChooseColor.h"

#include "Canvas.h"
#include "ColorPal.h"
#include "ColorSlider.h"
#include "Colors.h"
#include "DialogKeys.h"
#include "Graphics.h"
#include "Images.h"
#include "Label.h"
#include "NumField.h"
#include "RavolaSettings.h"
#include "RvButton.h"
#include "RvRender.h"

#include <memory>

ChooseColor::ChooseColor(Window& owner, RavolaSettings& settings, std::int32_t slot)
    : Dialog(owner, u"Színválasztás", true), id(slot), master(settings) {
    drawframe();
}

void ChooseColor::drawframe() {
    setBackground(Colors::lightGrey);
    setForeground(Colors::black);
    // The dialog starts from entry `id`, which is cast to size_t, so `id` must be a valid
    // non-negative index into `color`.
    const Color current = master.color[static_cast<std::size_t>(id)];
    auto ok = std::make_unique<RvButton>(u"OK");
    auto grid = std::make_unique<ColorPal>(this, Images::colorPal);
    grid->setColor(current);
    auto slider = std::make_unique<ColorSlider>(current);
    auto canvas = std::make_unique<Canvas>();
    auto red = std::make_unique<NumField>(Images::ArrowDown_img, Images::ArrowUp_img);
    auto green = std::make_unique<NumField>(Images::ArrowDown_img, Images::ArrowUp_img);
    auto blue = std::make_unique<NumField>(Images::ArrowDown_img, Images::ArrowUp_img);
    auto lRed = std::make_unique<Label>(u"Vörös:", Label::RIGHT);
    auto lGreen = std::make_unique<Label>(u"Zöld:", Label::RIGHT);
    auto lBlue = std::make_unique<Label>(u"Kék:", Label::RIGHT);
    auto cancel = std::make_unique<RvButton>(u"Mégse");
    auto apply = std::make_unique<RvButton>(u"Alkalmaz");
    auto hex = std::make_unique<Label>(u"HEX:", Label::LEFT);
    auto hexText = std::make_unique<Label>(u"", Label::RIGHT);
    grid->setAccessibleName(u"Színpaletta");
    slider->setAccessibleName(u"Fehérség");
    red->setAccessibleName(u"Vörös");
    green->setAccessibleName(u"Zöld");
    blue->setAccessibleName(u"Kék");

    // add takes ownership and returns a reference to the stored child, so these pointers stay
    // valid for as long as the dialog lives.
    buttOk = &add(std::move(ok));
    colGrid = &add(std::move(grid));
    colorslider = &add(std::move(slider));
    colCanvas = &add(std::move(canvas));
    numFieldRed = &add(std::move(red));
    numFieldGreen = &add(std::move(green));
    numFieldBlue = &add(std::move(blue));
    labelRed = &add(std::move(lRed));
    labelGreen = &add(std::move(lGreen));
    labelBlue = &add(std::move(lBlue));
    buttCancel = &add(std::move(cancel));
    buttApply = &add(std::move(apply));
    labelHex = &add(std::move(hex));
    labelHexTxt = &add(std::move(hexText));
    // setColors uses the label, canvas and field pointers, so it can only run after every add
    // above.
    setColors(current);
    validate();
}

void ChooseColor::layout() {
    const Insets in = insets();
    const int ox = in.left + 1;
    const int oy = in.top + 1;
    // Every child is placed relative to a point one pixel inside the insets. With a left inset of
    // 4, for example, the palette's x is 4 + 1 + 2 = 7.
    auto place = [ox, oy](Component* c, int x, int y, int w, int h) {
        c->reshape(ox + x, oy + y, w, h);
    };
    place(colGrid, 2, 2, 177, 212);
    place(colorslider, 187, 2, 26, 212);
    place(colCanvas, 222, 2, 116, 20);
    place(labelRed, 220, 34, 46, 24);
    place(numFieldRed, 268, 34, 72, 24);
    place(labelGreen, 220, 64, 46, 24);
    place(numFieldGreen, 268, 64, 72, 24);
    place(labelBlue, 220, 94, 46, 24);
    place(numFieldBlue, 268, 94, 72, 24);
    place(buttApply, 244, 124, 64, 24);
    place(labelHex, 230, 160, 32, 20);
    place(labelHexTxt, 262, 160, 70, 20);
    place(buttOk, 220, 192, 56, 24);
    place(buttCancel, 284, 192, 56, 24);
    // The fixed inner size is 342 x 218. The number fields end at 1 + 268 + 72 = 341 and the
    // buttons end at 1 + 192 + 24 = 217, so both fit.
    reshape(location().x, location().y, in.left + 342 + in.right, in.top + 218 + in.bottom);
    setResizable(false);
}

void ChooseColor::paintBorder(Graphics& g, const Rect& r) const {
    g.setColor(Colors::lightGrey);
    // This draws two lowered rings, two pixels and one pixel outside the bounds: light grey
    // outside and dark grey inside, so the component looks set into the panel.
    g.draw3DRect(r.x - 2, r.y - 2, r.width + 3, r.height + 3, false);
    g.setColor(Colors::darkGrey);
    g.draw3DRect(r.x - 1, r.y - 1, r.width + 1, r.height + 1, false);
}

void ChooseColor::paint(Graphics& g) {
    paintBorder(g, colorslider->bounds());
    paintBorder(g, colGrid->bounds());
    paintBorder(g, colCanvas->bounds());
    const Rect p = colCanvas->bounds();
    const int below[3] = {p.y + p.height, buttApply->bounds().y + buttApply->bounds().height,
                          labelHex->bounds().y + labelHex->bounds().height};
    g.setColor(Colors::grey);
    for (int y : below) {
        g.drawLine(p.x, y + 4, p.x + p.width - 1, y + 4);
    }
    g.setColor(Colors::white);
    for (int y : below) {
        g.drawLine(p.x, y + 5, p.x + p.width - 1, y + 5);
    }
    // Painting only draws. The palette and the slider are brought in line
    // with the preview where the colour changes: at construction and by
    // Alkalmaz; a pick on either of them moves them itself. Changing them here
    // would ask for more paints, which paint the dialog again, without end.
}

void ChooseColor::setColors(Color c) {
    // The hex text is ints2hex(c) with a '$' on each side.
    std::u16string hex(1, u'$');
    hex += RvRender::ints2hex(c);
    hex += u'$';
    labelHexTxt->setText(hex);
    // preview holds the colour on show, which Alkalmaz then passes on to the palette and the
    // slider.
    preview = c;
    colCanvas->setBackground(c);
    colCanvas->repaint();
    numFieldRed->setValue(c.red);
    numFieldGreen->setValue(c.green);
    numFieldBlue->setValue(c.blue);
}

void ChooseColor::setColor(Color c, std::int32_t newId) {
    // Only the text, the preview and the fields change here; the palette and the slider stay where
    // they are.
    setColors(c);
    id = newId;
}

// OK stores, and Alkalmaz shows, this colour read from the three fields, not `preview`.
Color ChooseColor::fieldsColor() {
    const int r = numFieldRed->getValue();
    const int g = numFieldGreen->getValue();
    const int b = numFieldBlue->getValue();
    return Color(r, g, b);
}

bool ChooseColor::handleEvent(Event& e) {
    // The close box, Escape and Enter are handled first. For Enter, the result of the OK branch
    // below is returned at once.
    if (const std::optional<bool> result = DialogKeys::handle(*this, e, buttOk)) {
        return *result;
    }
    switch (e.id) {
    case RvButton::BUTTON_UP:
        if (e.target == buttOk) {
            master.color[static_cast<std::size_t>(id)] = fieldsColor();
            dispose();
        } else if (e.target == buttCancel) {
            dispose();
        } else if (e.target == buttApply) {
            // setColors brings the hex text and the preview in line with the fields, and the
            // palette and the slider then take `preview`.
            setColors(fieldsColor());
            colGrid->setColor(preview);
            colorslider->setColor(preview);
        }
        break;
    case MOUSE_DOWN:
        // A pick on the palette or the slider carries its colour in the event. That colour becomes
        // the preview, the hex text and the field values.
        setColors(e.color);
        break;
    case MOUSE_UP:
        // Only the palette sends MOUSE_UP. The crosshair's colour becomes the slider's base with
        // the triangle at the top, so the strip then runs from that colour to white.
        colorslider->initalize(e.color);
        break;
    case NumField::VALUE_CHANGED:
        // A typed number recolours only the preview. The hex text, the palette and the slider wait
        // for Alkalmaz.
        preview = fieldsColor();
        colCanvas->setBackground(preview);
        colCanvas->repaint();
        break;
    default:
        break;
    }
    // Every event, whether handled above or not, also goes on to the base dialog.
    return Dialog::handleEvent(e);
}
