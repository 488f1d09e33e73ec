// What only Qt shows of the dialogs: what its accessibility framework reports
// to a screen reader, the native editor's context-menu paste, the help text
// drawn in Qt's palettes.
#include "ChooseColor.h"
#include "ColorPal.h"
#include "ColorSlider.h"
#include "ColorWords.h"
#include "DialogTestSupport.h"
#include "DialogsFixture.h"
#include "Help.h"
#include "NumField.h"
#include "PrePost.h"
#include "QtPeerCore.h"
#include "RvRender.h"
#include "TextArea.h"
#include "TextField.h"
#include "ToolkitDriver.h"
#include "Utf8.h"

#include "AccessibilityProbe.h"
#include "ContextMenuPaste.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// All the text the component shows a screen reader, as UTF-8.
std::string shownText(const Component& c) {
    // Returns "(no text)" instead of dereferencing a null text interface, so a control without one
    // fails the string comparison readably rather than crashing the test.
    QAccessibleTextInterface* t = accessible(c)->textInterface();
    return t == nullptr ? "(no text)" : t->text(0, t->characterCount()).toStdString();
}

// One row of an expected-controls table: the control, the role its accessible interface must
// report, and its exact accessible name as UTF-8.
struct Expected {
    const Component* control;
    QAccessible::Role role;
    const char* name;
};

// Rows are checked in order; an ASSERT only returns from this helper, so a control with no
// accessible interface skips the rows after it but lets the calling test continue. Every message
// is tagged with the expected name to show which row failed.
void expectControls(const std::vector<Expected>& table) {
    for (const Expected& c : table) {
        QAccessibleInterface* a = accessible(*c.control);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->role(), c.role) << c.name;
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), c.name);
    }
}

TEST_F(Dialogs, AScreenReaderFindsTheDialogsControlsByRoleAndName) {
    // Seeding slot 0 with cyan fixes every value read below: 0, 255 and 255 in the number fields,
    // and "#00FFFF, ciánkék" as the palette's and slider's text.
    settings.color[0] = kCyan;
    ChooseColor chooser(*owner, settings, 0);
    expectControls({
        {&chooser, QAccessible::Dialog, "Színválasztás"},
        {&CP::okButton(chooser), QAccessible::Button, "OK"},
        {&CP::cancelButton(chooser), QAccessible::Button, "Mégse"},
        {&CP::applyButton(chooser), QAccessible::Button, "Alkalmaz"},
        {&CP::palette(chooser), QAccessible::SpinBox, "Színpaletta"},
        {&CP::slider(chooser), QAccessible::SpinBox, "Fehérség"},
        {&CP::numField(chooser, 0), QAccessible::SpinBox, "Vörös"},
        {&CP::numField(chooser, 1), QAccessible::SpinBox, "Zöld"},
        {&CP::numField(chooser, 2), QAccessible::SpinBox, "Kék"},
        {&CP::field(CP::numField(chooser, 0)), QAccessible::EditableText, "Vörös"},
        {CP::arrows(CP::numField(chooser, 2))[1], QAccessible::Button, "Kék fel"},
        {CP::arrows(CP::numField(chooser, 2))[0], QAccessible::Button, "Kék le"},
    });
    // The values a screen reader reads: the numbers and the colours.
    const int values[] = {0, 255, 255};
    // Each channel field must expose a value interface whose current value matches the field and
    // whose maximum is 255; the minimum is not checked.
    for (int channel = 0; channel < 3; ++channel) {
        QAccessibleInterface* a = accessible(CP::numField(chooser, channel));
        ASSERT_NE(a->valueInterface(), nullptr);
        EXPECT_EQ(a->valueInterface()->currentValue().toInt(), values[channel]);
        EXPECT_EQ(a->valueInterface()->maximumValue().toInt(), 255);
    }
    // The colour itself, not the one at the crosshair (#00FFFB), as the
    // shown text and the value's text, in words too.
    for (const Component* c : {static_cast<Component*>(&CP::palette(chooser)),
                               static_cast<Component*>(&CP::slider(chooser))}) {
        // Both the palette and the slider report the same hex-plus-words string, both as their
        // text and as their Value text, so a screen reader reads the same colour whichever of the
        // two has focus.
        EXPECT_EQ(shownText(*c), "#00FFFF, ciánkék");
        EXPECT_EQ(accessible(*c)->text(QAccessible::Value).toStdString(), "#00FFFF, ciánkék");
    }
    // Cyan opens the slider at position 1, and its accessible value is the position minus one, so
    // 0 is expected here.
    EXPECT_EQ(accessible(CP::slider(chooser))->valueInterface()->currentValue().toInt(), 0);
    EXPECT_EQ(accessible(CP::palette(chooser))->valueInterface()->currentValue().toInt(),
              0 * 175 + 87);

    PrePost editor(*owner, settings, PrePost::Piece::SUFFIX, u"Utótag", false);
    expectControls({
        {&editor, QAccessible::Dialog, "Utótag"},
        {&PP::field(editor), QAccessible::EditableText, "Utótag"},
        {&PP::method(editor, 1), QAccessible::RadioButton, "Színezés a kezdőszínnel (Szín1)."},
        {&PP::method(editor, 2), QAccessible::RadioButton,
         "Az első színből színátmenet a másodikba."},
        {&PP::method(editor, 3), QAccessible::RadioButton,
         "Az elsőből átmenet a másodikba, majd vissza."},
        {&PP::col(editor, 1), QAccessible::Button, "Szín1"},
        {&PP::col(editor, 2), QAccessible::Button, "Szín2"},
        {&PP::ok(editor), QAccessible::Button, "OK"},
        {&PP::cancel(editor), QAccessible::Button, "Mégse"},
        {&PP::status(editor), QAccessible::StaticText, "Kész."},
    });
    // Only the first method radio button is reported checked for this editor.
    EXPECT_TRUE(accessible(PP::method(editor, 1))->state().checked);
    EXPECT_FALSE(accessible(PP::method(editor, 2))->state().checked);
    // The OK button's description names the piece being edited. Here it is the suffix; the prefix
    // editor's status line shows "Beállítja az Előtagot." instead.
    EXPECT_EQ(accessibleDescription(PP::ok(editor)).toStdString(), "Beállítja az Utótagot.");

    Help help(*owner, kProgramName, false);
    // The title is built as a UTF-16 string and encoded, because the table compares UTF-8
    // std::strings against the accessible name.
    const std::string helpTitle = Utf8::encode(u"Súgó -- " + kProgramName);
    expectControls({
        {&help, QAccessible::Dialog, helpTitle.c_str()},
        {&HelpProbe::text(help), QAccessible::EditableText, "Súgó"},
        {&HelpProbe::by(help), QAccessible::StaticText, "Írta: a Ravola fejlesztője"},
    });
    // The help text: read-only, whole, and out of the Tab order.
    QAccessibleInterface* text = accessible(HelpProbe::text(help));
    // The help text must be read-only and not focusable for the screen reader, and it must expose
    // the whole help text through its text interface.
    EXPECT_TRUE(text->state().readOnly);
    EXPECT_FALSE(text->state().focusable);
    EXPECT_EQ(text->textInterface()->text(0, text->textInterface()->characterCount()),
              QString::fromStdU16String(Help::helpText));
}

TEST_F(Dialogs, EditorFieldTakesPastedLineBreaksAsSpaces) {
    struct Case {
        QString clipboard;
        std::u16string field; // after the paste into "x"
    };
    // Each case starts with the field holding "x" and the caret at its end, so the expected text
    // is "x" followed by the clipboard text with each line break turned into one space. "\r\n"
    // counts as a single break, and a tab is kept as it is.
    const Case cases[] = {
        {QStringLiteral("a\nSz\u00EDn1=000000"), u"xa Szín1=000000"},
        {QStringLiteral("a\rb"), u"xa b"},
        {QStringLiteral("a\r\nb"), u"xa b"}, // one break, one space
        {QStringLiteral("a\u2028b\u2029c"), u"xa b c"},
        {QStringLiteral("\n\n"), u"x  "},
        {QStringLiteral("a\tb c"), u"xa\tb c"}, // no line break: as pasted
    };
    // A fresh editor is built per case, so every paste starts from the same field and
    // settings.prefix receives only that case's text.
    for (const Case& c : cases) {
        // Modeless: the test drives it.
        PrePost editor(*owner, settings, PrePost::Piece::PREFIX, u"Előtag", false);
        editor.show();
        drive().settle();
        TextField& field = PP::field(editor);
        field.setText(u"x");
        field.requestFocus();
        // END puts the caret after "x", so the paste appends to it rather than inserting before
        // it.
        drive().key(field, Event::END);
        pasteFromContextMenu(field, c.clipboard);
        EXPECT_EQ(field.getText(), c.field);
        // Enter acts as OK, so the stored prefix shows that the converted text, not only the
        // displayed one, is what gets saved.
        drive().key(field, Event::ENTER); // OK
        EXPECT_EQ(settings.prefix, c.field);
    }
}

// WCAG 2: the relative luminance of an sRGB colour, and the contrast ratio
// of two colours, from 1:1 to 21:1.
double relativeLuminance(QRgb c) {
    // This is the sRGB linearisation. For example, 0xEE (238) gives s ≈ 0.933 and a linear value
    // of about 0.855, while 0x23 (35) gives about 0.017.
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrastRatio(QRgb a, QRgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Adding 0.05 to both terms keeps the ratio finite for black. White on black gives 1.05 / 0.05
    // = 21, and any colour against itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark desktop theme's palette, as a user may set it.
QPalette darkPalette() {
    // Only the Active and Inactive groups get the full set of roles; Disabled sets only window,
    // base and grey text. In this palette, text #EEEEEE on base #232323 works out to about 13.6:1.
    QPalette p;
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x23, 0x23, 0x23);
    const QColor text(0xEE, 0xEE, 0xEE);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, text);
    }
    p.setColor(QPalette::Disabled, QPalette::Window, window);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x60, 0x60, 0x60));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x60, 0x60, 0x60));
    return p;
}

TEST_F(Dialogs, HelpTextIsReadableInTheDefaultAndADarkPalette) {
    // The starting palette is kept, so the default case can be rebuilt from it and the application
    // palette can be put back after the loop.
    const QPalette original = QApplication::palette();
    const std::pair<const char*, QPalette> palettes[] = {{"default", original},
                                                         {"dark", darkPalette()}};
    for (const auto& [name, palette] : palettes) {
        // The palette is set before the dialog is built and shown, so the help area is first drawn
        // with it.
        QApplication::setPalette(palette);
        Help help(*owner, kProgramName, false);
        help.show();
        ASSERT_TRUE(drive().waitShown(help));
        drive().settle();
        // The reference dynamic_cast throws std::bad_cast if the peer widget is not a
        // QPlainTextEdit.
        auto& area = dynamic_cast<QPlainTextEdit&>(*QtPeerCore::widgetOf(HelpProbe::text(help)));
        // The text as drawn: the most common colour of the area is its
        // background, the one farthest from it in contrast the text's; the
        // text's body (thousands of pixels) must reach 4.5:1, not one pixel.
        const QImage drawn =
            area.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Every viewport pixel is counted by its exact RGB value. The map is ordered by QRgb
        // value, not by count.
        std::map<QRgb, int> counts;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                ++counts[drawn.pixel(x, y)];
            }
        }
        // On a tie in counts, max_element keeps the first maximum, which is the lowest RGB value.
        const QRgb background =
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        // Starting from the background makes the initial best ratio 1:1, so any other colour
        // replaces it. A single-colour area would leave text equal to background and fail the
        // ratio check.
        QRgb text = background;
        int readable = 0;
        for (const auto& [colour, count] : counts) {
            if (contrastRatio(colour, background) > contrastRatio(text, background)) {
                text = colour;
            }
            // Every colour that clears 4.5:1 adds its pixels to readable, including anti-aliased
            // shades, not just the single farthest colour.
            if (contrastRatio(colour, background) >= 4.5) {
                readable += count;
            }
        }
        const double ratio = contrastRatio(text, background);
        // Masking with 0xFFFFFF drops the alpha byte that a QRgb carries, so only the six hex
        // digits of the colour are printed.
        std::printf("help text in the %s palette: #%06X on #%06X, %.1f:1, %d pixels at 4.5:1\n",
                    name, text & 0xFFFFFFu, background & 0xFFFFFFu, ratio, readable);
        EXPECT_GE(ratio, 4.5) << name;
        // More than 2000 readable pixels are required, so a few dark specks cannot pass for
        // legible text.
        EXPECT_GT(readable, 2000) << name;
        help.dispose();
    }
    QApplication::setPalette(original);
}

// Alkalmaz brings the palette and the strip to the numbers' colour, and
// they tell exactly that colour, though the crosshair and the triangle stand
// for it only within a unit (the strip's #C9A3F9, the palette's #00FFFB).
TEST_F(Dialogs, AfterAlkalmazThePaletteAndTheStripTellTheExactColour) {
    // One chooser serves all three cases, so each case starts from the colour left by the one
    // before.
    ChooseColor chooser(*owner, settings, 0);
    struct Case {
        Color color;
        const char* spoken;
    };
    for (const Case& c : {Case{Color(200, 162, 249), "#C8A2F9, világos ibolya"},
                          Case{Color(0, 255, 255), "#00FFFF, ciánkék"},
                          Case{Color(100, 70, 70), "#644646, sötét szürkés piros"}}) {
        // Only the number fields are changed; the palette and slider are expected to follow them
        // through Apply alone.
        CP::numField(chooser, 0).setValue(c.color.red);
        CP::numField(chooser, 1).setValue(c.color.green);
        CP::numField(chooser, 2).setValue(c.color.blue);
        AccessibilityEvents events;
        CP::apply(chooser);
        for (const Component* control : {static_cast<Component*>(&CP::palette(chooser)),
                                         static_cast<Component*>(&CP::slider(chooser))}) {
            EXPECT_EQ(shownText(*control), c.spoken);
            EXPECT_FALSE(events.about(*control, QAccessible::ValueChanged).empty()) << c.spoken;
        }
    }
}

// The help text offers no context menu (the driver's tests check that
// clicks select nothing and give no focus).
TEST_F(Dialogs, HelpTextOffersNoContextMenu) {
    Help help(*owner, kProgramName, false);
    help.show();
    ASSERT_TRUE(drive().waitShown(help));
    EXPECT_EQ(QtPeerCore::widgetOf(HelpProbe::text(help))->contextMenuPolicy(), Qt::NoContextMenu);
    help.dispose();
}

TEST_F(Dialogs, ArrowKeysTellAScreenReaderThePickedColourAndTheWhiteness) {
    forgetAskedExit();
    settings.color[0] = kCyan;
    // The callback runs while the modal chooser's show() at the end is blocking. It must dispose
    // the dialog for show() to return.
    whenShown([&](Dialog& d) {
        auto& chooser = dynamic_cast<ChooseColor&>(d);
        ColorPal& palette = CP::palette(chooser);
        AccessibilityEvents events;
        palette.requestFocus();
        // Starting from cyan's crosshair at (88, 1), these two keys leave the crosshair at (83,
        // 2), and the colour ColorPal::setRGB(82, 1) is picked.
        key(d, Event::LEFT);
        key(d, Event::DOWN, Event::SHIFT_MASK);
        const Color picked = ColorPal::setRGB(82, 1);
        // After the small step the text carries the new hex value, but the words for it are still
        // "ciánkék".
        EXPECT_EQ(shownText(palette), "#" + Utf8::encode(RvRender::ints2hex(picked)) + ", ciánkék");
        EXPECT_EQ(CP::preview(chooser), picked);
        // The value tells each step, the text what to say; a change of the
        // focused control's name or description would upset orca.
        EXPECT_FALSE(events.about(palette, QAccessible::ValueChanged).empty());
        EXPECT_FALSE(events.about(palette, QAccessible::TextUpdated).empty());
        EXPECT_TRUE(events.about(palette, QAccessible::DescriptionChanged).empty());
        EXPECT_TRUE(events.about(palette, QAccessible::NameChanged).empty());

        ColorSlider& slider = CP::slider(chooser);
        key(d, Event::TAB);
        ASSERT_EQ(drive().focused(d), &slider);
        key(d, Event::DOWN);
        key(d, Event::DOWN);
        key(d, Event::UP, Event::SHIFT_MASK);
        // Two DOWN presses and a Shift+UP leave the slider at position 10. Since the accessible
        // value is the position minus one, 9 is expected.
        EXPECT_EQ(accessible(slider)->valueInterface()->currentValue().toInt(), 9);
        EXPECT_EQ(shownText(slider), "#" + Utf8::encode(RvRender::ints2hex(CP::preview(chooser))) +
                                         ", " +
                                         Utf8::encode(ColorWords::name(CP::preview(chooser))));
        EXPECT_FALSE(events.about(slider, QAccessible::ValueChanged).empty());
        EXPECT_TRUE(events.about(slider, QAccessible::DescriptionChanged).empty());
        // Disposing closes the modal chooser, so the show() call below returns.
        d.dispose();
    });
    ChooseColor chooser(*owner, settings, 0);
    chooser.show();
}

} // namespace
