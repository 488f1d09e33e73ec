/*
 * Test helpers for the dialogs. Probe structs reach the controls of ChooseColor, PrePost and Help
 * directly and drive them as a user would, by setting field text or sending button events. The
 * Dialogs fixture prepares the pictures directory, loads the images and shows an owner window
 * before each test, then removes them afterwards in reverse order.
 */
#pragma once

#include "BuildConfig.h"
#include "ChatLabel.h"
#include "ChooseColor.h"
#include "ColorPal.h"
#include "ColorSlider.h"
#include "DialogTestSupport.h"
#include "Help.h"
#include "Images.h"
#include "Label.h"
#include "MethodButtons.h"
#include "NumField.h"
#include "PicturesDirectory.h"
#include "PrePost.h"
#include "RavolaSettings.h"
#include "RvButton.h"
#include "TextArea.h"
#include "TextField.h"
#include "ToolkitDriver.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Read access to the dialogs' controls, and the fixture of their tests.

struct ChooseColorProbe {
    static std::u16string hex(ChooseColor& c) { return c.labelHexTxt->getText(); }
    static TextField& field(NumField& n) { return childOf<TextField>(n); }
    static std::u16string text(ChooseColor& c, int channel) {
        // channel must be 0, 1 or 2, which pick red, green and blue; the same mapping holds in
        // type and numField.
        NumField* f[] = {c.numFieldRed, c.numFieldGreen, c.numFieldBlue};
        return field(*f[channel]).getText();
    }
    // Sets the field's text directly rather than through key presses.
    static void type(ChooseColor& c, int channel, const std::u16string& t) {
        NumField* f[] = {c.numFieldRed, c.numFieldGreen, c.numFieldBlue};
        field(*f[channel]).setText(t);
    }
    static NumField& numField(ChooseColor& c, int channel) {
        NumField* f[] = {c.numFieldRed, c.numFieldGreen, c.numFieldBlue};
        return *f[channel];
    }
    static Color preview(ChooseColor& c) { return c.preview; }
    static ColorPal& palette(ChooseColor& c) { return *c.colGrid; }
    static ColorSlider& slider(ChooseColor& c) { return *c.colorslider; }
    // Presses a button by building a BUTTON_UP event aimed at it and handing it to the dialog's
    // own handler. Because button is a pointer to member, one helper serves OK, Cancel and Apply.
    static void press(ChooseColor& c, RvButton* ChooseColor::*button) {
        Event e;
        e.target = c.*button;
        e.id = RvButton::BUTTON_UP;
        c.handleEvent(e);
    }
    static void ok(ChooseColor& c) { press(c, &ChooseColor::buttOk); }
    static RvButton& okButton(ChooseColor& c) { return *c.buttOk; }
    static RvButton& cancelButton(ChooseColor& c) { return *c.buttCancel; }
    static RvButton& applyButton(ChooseColor& c) { return *c.buttApply; }
    static std::vector<RvButton*> arrows(NumField& n) {
        return childrenOf<RvButton>(n); // down, up
    }
    static void cancel(ChooseColor& c) { press(c, &ChooseColor::buttCancel); }
    static void apply(ChooseColor& c) { press(c, &ChooseColor::buttApply); }
};

struct PrePostProbe {
    static TextField& field(PrePost& p) { return *p.prepostField; }
    static RvButton& method(PrePost& p, int k) { return p.buttF->button(k); }
    static RvButton& col(PrePost& p, int k) { return k == 1 ? *p.buttCol1 : *p.buttCol2; }
    static RvButton& ok(PrePost& p) { return *p.buttOk; }
    static RvButton& cancel(PrePost& p) { return *p.buttCancel; }
    static ChatLabel& status(PrePost& p) { return *p.labelStat; }
    // Reads the dialog's status as its underlying integer value.
    static int slot(const PrePost& p) { return static_cast<int>(p.status); }
};

struct HelpProbe {
    static TextArea& text(Help& h) { return *h.Texts; }
    static Label& by(Help& h) { return *h.progBy; }
    static Component& logo(Help& h) { return reinterpret_cast<Component&>(*h.imgPanel); }
};

using CP = ChooseColorProbe;
using PP = PrePostProbe;

inline const Color kCyan(0, 255, 255);
inline const std::u16string kProgramName = BuildConfig::PROGRAM_NAME;

// The settings that the dialogs edit, in their initial state, and a window
// that owns the dialogs, in a working directory with the pictures.
class Dialogs : public PicturesDirectory {
protected:
    // The pictures directory is prepared first so that initImages runs inside it.
    void SetUp() override {
        PicturesDirectory::SetUp();
        Images::initImages();
        owner = std::make_unique<Window>(u"owner");
        owner->reshape(40, 40, 400, 120);
        // The owner is shown before any dialog is made, so each test starts with a visible owner
        // window.
        owner->show();
    }
    void TearDown() override {
        // The window is destroyed before the directory is torn down, the reverse of SetUp.
        owner.reset();
        PicturesDirectory::TearDown();
    }
    // gtest builds a new fixture for each test, so every test starts from default settings.
    RavolaSettings settings;
    std::unique_ptr<Window> owner;
};

// A key at whatever has the focus in the window.
inline void key(Window& w, int k, int modifiers = 0) {
    // ASSERT_NE returns only from this helper, so a missing focus fails the test but the caller
    // keeps running; a caller that must stop has to check for the failure itself.
    ASSERT_NE(drive().focused(w), nullptr);
    drive().keyAtFocus(w, k, modifiers);
}
