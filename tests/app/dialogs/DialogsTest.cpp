/*
 * Tests the three dialogs through the toolkit driver: the colour chooser (palette, whiteness
 * slider and three number fields), the prefix/suffix editor, and the help dialog. Each test uses
 * the Dialogs fixture's owner window and settings, and reads back from settings what OK or Apply
 * stored. A modal chooser is driven from a whenShown callback, which runs while show() blocks and
 * must close the dialog for show() to return. Editors and help dialogs built with false are shown
 * and then driven directly with keys, mouse moves and synthesized button-up events.
 */
#include "ChooseColor.h"
#include "ColorPal.h"
#include "ColorSlider.h"
#include "Colors.h"
#include "DialogTestSupport.h"
#include "DialogsFixture.h"
#include "Help.h"
#include "Label.h"
#include "NumField.h"
#include "PrePost.h"
#include "RvButton.h"
#include "RvRender.h"
#include "TextArea.h"
#include "TextField.h"
#include "ToolkitDriver.h"
#include "Utf8.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

TEST_F(Dialogs, ChooserOpensOnTheColourOfItsSlot) {
    struct Case {
        Color colour;
        std::u16string r, g, b, hex;
        Point crosshair;
        int slider;
        Color base;
    };
    // Cyan maps to crosshair (88, 1) with slider position 1 on a cyan base. White maps to (1, 211)
    // with position 211 on a black base. (100, 50, 50) maps to (1, 159) with position 43 on base
    // (63, 0, 0). The hex text is shown wrapped in '$' signs.
    const Case cases[] = {
        {kCyan, u"0", u"255", u"255", u"$00FFFF$", {88, 1}, 1, kCyan},
        {Color(255, 255, 255), u"255", u"255", u"255", u"$FFFFFF$", {1, 211}, 211, Color(0, 0, 0)},
        {Color(100, 50, 50), u"100", u"50", u"50", u"$643232$", {1, 159}, 43, Color(63, 0, 0)},
    };
    for (const Case& c : cases) {
        // Slot 4 rather than 0 checks that the chooser opens on the slot index it is given.
        settings.color[4] = c.colour;
        ChooseColor chooser(*owner, settings, 4);
        EXPECT_EQ(chooser.getTitle(), u"Színválasztás");
        EXPECT_EQ(CP::text(chooser, 0), c.r);
        EXPECT_EQ(CP::text(chooser, 1), c.g);
        EXPECT_EQ(CP::text(chooser, 2), c.b);
        EXPECT_EQ(CP::hex(chooser), c.hex);
        EXPECT_EQ(CP::palette(chooser).crosshair(), c.crosshair);
        EXPECT_EQ(CP::slider(chooser).position(), c.slider);
        EXPECT_EQ(CP::slider(chooser).baseColor(), c.base);
        // The window is 4 + 342 + 4 wide and 23 + 218 + 4 high. The pixel tests below subtract the
        // same 4 and 23 from component bounds to reach snapshot coordinates.
        EXPECT_EQ(chooser.size(), (Size{4 + 342 + 4, 23 + 218 + 4}));
    }
}

// The three blocks share settings and run in order. The first stores white, which is why the
// second shows $FF00FF$ and the third previews (10, 255, 255).
TEST_F(Dialogs, ChooserCommands) {
    settings.color[0] = kCyan;
    {
        // OK stores the fields, clamped; the field shows the clamped value.
        ChooseColor chooser(*owner, settings, 0);
        // 300 is clamped to 255, so red goes from 0 to 255 and cyan becomes white.
        CP::type(chooser, 0, u"300");
        CP::ok(chooser);
        EXPECT_EQ(settings.color[0], Color(255, 255, 255));
        EXPECT_EQ(CP::text(chooser, 0), u"255");
    }
    {
        // Apply with an emptied field makes the channel 0; Cancel then
        // stores nothing.
        ChooseColor chooser(*owner, settings, 0);
        CP::type(chooser, 1, u"");
        CP::apply(chooser);
        EXPECT_EQ(CP::text(chooser, 1), u"0");
        // Starting from white with green emptied to 0, the hex becomes FF00FF.
        EXPECT_EQ(CP::hex(chooser), u"$FF00FF$");
        CP::cancel(chooser);
        // Cancel after Apply leaves the slot at white, so Apply changed only the dialog and not
        // the stored colour.
        EXPECT_EQ(settings.color[0], Color(255, 255, 255));
    }
    {
        // Enter in a field takes the typed number into the preview, then
        // acts as OK.
        ChooseColor chooser(*owner, settings, 0);
        TextField& red = CP::field(CP::numField(chooser, 0));
        red.setText(u"10");
        // Enter in the red field commits 10 to the preview and stores it at once, turning white
        // into (10, 255, 255).
        drive().key(red, Event::ENTER);
        EXPECT_EQ(CP::preview(chooser), Color(10, 255, 255));
        EXPECT_EQ(settings.color[0], Color(10, 255, 255));
    }
}

// A fixed number of turns of the event loop with nothing happening.
void idleTurns() {
    // The loop is settled 200 times as a fixed stretch of idle time; no condition ends it early.
    for (int i = 0; i < 200; ++i) {
        drive().settle();
    }
}

TEST_F(Dialogs, AnIdleChooserPaintsOnlyWhatAnExposeNeeds) {
    ChooseColor chooser(*owner, settings, 0);
    bool ran = false;
    whenShown([&](Dialog&) {
        ran = true;
        ASSERT_TRUE(drive().waitShown(chooser));
        idleTurns(); // the first expose
        // Counting starts only after the first expose has settled, so the initial paint is not
        // counted.
        const auto count = drive().countPaints(chooser);
        idleTurns();
        // A further 200 idle turns must paint nothing at all.
        EXPECT_EQ(count->total(), 0) << "painting with nothing happening";
        // One expose of the whole window paints the dialog and each part once.
        chooser.repaint();
        idleTurns();
        EXPECT_EQ(count->of(chooser), 1);
        EXPECT_EQ(count->of(CP::palette(chooser)), 1);
        EXPECT_EQ(count->of(CP::slider(chooser)), 1);
        EXPECT_LE(count->most(), 1) << "a part painted more than once";
        // Cancel closes the modal chooser so show() returns. The ran flag then shows the callback
        // body actually executed.
        CP::cancel(chooser);
    });
    chooser.show();
    EXPECT_TRUE(ran);
}

TEST_F(Dialogs, PaletteDragMovesTheCrosshairOnlyOnReleaseAndLeavesTheSlider) {
    settings.color[1] = kCyan; // crosshair at (88, 1), slider on cyan at the top
    ChooseColor chooser(*owner, settings, 1);
    bool ran = false;
    whenShown([&](Dialog&) {
        ran = true;
        ASSERT_TRUE(drive().waitShown(chooser));
        idleTurns();
        ColorPal& pal = CP::palette(chooser);
        ColorSlider& slider = CP::slider(chooser);
        const Rect b = pal.bounds();
        // (x, y) of the palette at window coordinates.
        auto at = [&](int x, int y) { return ToolkitDriver::inWindow(pal, {x, y}); };
        // A crosshair arm left of (x, y) on the screen, black in the top third.
        auto armShown = [&](int x, int y) {
            // This reads the pixel three to the left of palette point (x, y), shifted into
            // snapshot coordinates by the 4 and 23 offsets. Black there means the crosshair's arm
            // is drawn at that point.
            return drive().onScreen(chooser).pixel(b.x - 4 + x - 3, b.y - 23 + y) == Colors::black;
        };
        EXPECT_TRUE(armShown(88, 1));
        // Paint counting starts after the initial check, so the counts below cover only the press
        // and the drag.
        const auto count = drive().countPaints(chooser);

        // A press on the corner is clamped to (1, 1): red.
        drive().mouseMove(chooser, at(0, 0));
        // A press at the corner (0, 0) is clamped to (1, 1), which picks pure red.
        drive().mousePress(chooser, at(0, 0));
        idleTurns();
        EXPECT_EQ(CP::preview(chooser), Color(255, 0, 0));
        EXPECT_EQ(CP::text(chooser, 0), u"255");
        // Dragging: the chooser follows the pointer; the crosshair stays drawn
        // where it was and the slider keeps its base and position.
        drive().mouseMove(chooser, at(121, 51));
        idleTurns();
        // The pointer at palette point (121, 51) gives ColorPal::setRGB(120, 50): one less in each
        // coordinate, as with (83, 2) and setRGB(82, 1) in the arrow-key test.
        const Color dragged = ColorPal::setRGB(120, 50);
        EXPECT_EQ(CP::preview(chooser), dragged);
        EXPECT_EQ(CP::hex(chooser), u"$" + RvRender::ints2hex(dragged) + u"$");
        // While dragging, neither the palette nor the slider repaints; only the preview and the
        // fields follow the pointer.
        EXPECT_EQ(count->of(pal), 0);
        EXPECT_EQ(count->of(slider), 0);
        EXPECT_TRUE(armShown(88, 1));
        EXPECT_FALSE(armShown(121, 51));
        EXPECT_EQ(slider.baseColor(), kCyan);
        EXPECT_EQ(slider.position(), 1);

        // The release draws the crosshair at the picked point and rebases the
        // slider on the picked colour.
        drive().mouseRelease(chooser, at(121, 51));
        idleTurns();
        EXPECT_EQ(pal.crosshair(), (Point{121, 51}));
        EXPECT_TRUE(armShown(121, 51));
        EXPECT_FALSE(armShown(88, 1));
        // The release rebases the slider on the dragged colour but keeps its position at 1.
        EXPECT_EQ(slider.baseColor(), dragged);
        EXPECT_EQ(slider.position(), 1);
        // Nothing moves them afterwards while the chooser sits idle.
        idleTurns();
        EXPECT_EQ(pal.crosshair(), (Point{121, 51}));
        EXPECT_EQ(slider.baseColor(), dragged);
        CP::ok(chooser);
    });
    chooser.show(); // modal: returns once OK has closed it
    EXPECT_TRUE(ran);
    // After show() returns, slot 1 holds the colour picked by the drag, stored by OK.
    EXPECT_EQ(settings.color[1], ColorPal::setRGB(120, 50));
}

TEST_F(Dialogs, PaletteBottomRowShowsTheGreyBackground) {
    settings.color[0] = kCyan;
    ChooseColor chooser(*owner, settings, 0);
    whenShown([&](Dialog&) {
        ASSERT_TRUE(drive().waitShown(chooser));
        idleTurns();
        const Snapshot shown = drive().onScreen(chooser);
        const Rect b = CP::palette(chooser).bounds();
        // Every pixel from x = 0 to 176 inclusive on palette row 211 must be the grey background.
        for (int x = 0; x <= 176; ++x) {
            EXPECT_EQ(shown.pixel(b.x - 4 + x, b.y - 23 + 211), Colors::grey) << "x " << x;
        }
        CP::cancel(chooser);
    });
    chooser.show();
}

TEST_F(Dialogs, PaletteSetColorPlacesTheCrosshair) {
    // The palette is built with null arguments and no dialog, to test only how a colour maps to a
    // crosshair point.
    ColorPal pal(nullptr, nullptr);
    struct Case {
        Color colour;
        Point at;
    };
    // Saturated hues land on row 1 at different columns. (100, 50, 50) lands at (1, 159), and
    // black and mid grey both land at the bottom-left (1, 211).
    const Case cases[] = {{kCyan, {88, 1}},
                          {Color(255, 255, 0), {30, 1}},
                          {Color(255, 0, 255), {146, 1}},
                          {Color(255, 128, 0), {15, 1}},
                          {Color(100, 50, 50), {1, 159}},
                          {Color(0, 0, 0), {1, 211}},
                          {Color(128, 128, 128), {1, 211}}};
    for (const Case& c : cases) {
        pal.setColor(c.colour);
        EXPECT_EQ(pal.crosshair(), c.at);
    }
}

TEST_F(Dialogs, SliderPositionsAndColours) {
    ColorSlider slider(kCyan);
    // initalize (spelled as in the code) sets the base colour. Position 1 gives the base and 211
    // gives white, and halfway at 106 each channel is 128 above a zero channel.
    slider.initalize(kCyan);
    EXPECT_EQ(slider.colorAt(1), kCyan);
    EXPECT_EQ(slider.colorAt(106), Color(128, 255, 255));
    EXPECT_EQ(slider.colorAt(211), Color(255, 255, 255));
    slider.initalize(Color(255, 0, 0));
    EXPECT_EQ(slider.colorAt(106), Color(255, 128, 128));
    struct Case {
        Color colour;
        Color base;
        int position;
        Color picked;
    };
    // setColor splits a colour into a base and a position, and colorAt(position) can read back one
    // higher per channel. For example, (128, 128, 128) gives a black base at position 107 and
    // reads back (129, 129, 129).
    const Case cases[] = {
        {Color(255, 255, 255), Color(0, 0, 0), 211, Color(255, 255, 255)},
        {Color(0, 0, 0), Color(0, 0, 0), 1, Color(0, 0, 0)},
        {Color(128, 128, 128), Color(0, 0, 0), 107, Color(129, 129, 129)},
        {Color(100, 50, 50), Color(63, 0, 0), 43, Color(101, 51, 51)},
        {Color(200, 100, 50), Color(187, 63, 0), 43, Color(201, 101, 51)},
    };
    for (const Case& c : cases) {
        slider.setColor(c.colour);
        EXPECT_EQ(slider.baseColor(), c.base);
        EXPECT_EQ(slider.position(), c.position);
        EXPECT_EQ(slider.colorAt(c.position), c.picked);
    }
    slider.setColor(Color(255, 255, 255));
    // On the black base, position 210 reads (254, 254, 254), one below white at 211.
    EXPECT_EQ(slider.colorAt(210), Color(254, 254, 254));
    // The constructor's split draws nothing and keeps the steps at zero.
    ColorSlider fresh(Color(255, 255, 255));
    EXPECT_EQ(fresh.position(), 211);
}

TEST_F(Dialogs, EditorEditsThePieceItIsGiven) {
    // Mode 4 is shown as method 1, and OK writes it back as 4 because no method was chosen.
    settings.preRendMode = 4;
    settings.prefix = u"pre";
    settings.postfix = u"post";
    {
        PrePost editor(*owner, settings, PrePost::Piece::PREFIX, u"Előtag", true);
        // The prefix editor's slot is 3, and its first colour button opens the chooser on
        // settings.color[3], as the cancel test shows; the suffix editor's slot is 5.
        EXPECT_EQ(PP::slot(editor), 3);
        EXPECT_EQ(PP::field(editor).getText(), u"pre");
        EXPECT_TRUE(PP::method(editor, 1).getState()); // 4 shows as method 1
        PP::field(editor).setText(u"");
        drive().key(PP::field(editor), Event::ENTER); // Enter is OK
        EXPECT_EQ(settings.prefix, u"");
        EXPECT_EQ(settings.preRendMode, 4); // written back unchanged
    }
    {
        PrePost editor(*owner, settings, PrePost::Piece::SUFFIX, u"Utótag", true);
        EXPECT_EQ(PP::slot(editor), 5);
        EXPECT_EQ(PP::field(editor).getText(), u"post");
        PP::field(editor).setText(u" x ");
        // This hand-built BUTTON_DOWN event, with argument "3" and method 3 already set, stands in
        // for pressing radio button 3. The editor must then clear method 1.
        Event down;
        down.target = &PP::method(editor, 3);
        down.id = RvButton::BUTTON_DOWN;
        down.arg = u"3";
        PP::method(editor, 3).setState(true);
        editor.handleEvent(down);
        EXPECT_FALSE(PP::method(editor, 1).getState());
        sendUp(editor, PP::ok(editor));
        EXPECT_EQ(settings.postfix, u" x ");
        EXPECT_EQ(settings.postRendMode, 3);
        // The prefix is still "" from the first block, so the suffix editor leaves the prefix
        // alone.
        EXPECT_EQ(settings.prefix, u"");
    }
}

TEST_F(Dialogs, EachDialogOpensTwentyRightAndDownOfTheWindowThatOpensIt) {
    forgetAskedExit();
    // With the owner at (40, 40), each dialog is expected at (60, 60).
    const Point beside{60, 60}; // the owner is at (40, 40)
    Help help(*owner, kProgramName, false);
    EXPECT_EQ(help.location(), beside);
    help.show(); // laid out: sized, not moved
    EXPECT_EQ(help.location(), beside);
    help.dispose();

    Point chooserAt{-1, -1};
    whenShown([&](Dialog& d) {
        chooserAt = d.location();
        d.dispose();
    });
    ChooseColor chooser(*owner, settings, 0);
    chooser.show();
    EXPECT_EQ(chooserAt, beside);

    PrePost editor(*owner, settings, PrePost::Piece::PREFIX, u"Előtag", false);
    editor.show();
    EXPECT_EQ(editor.location(), beside);
    // The editor's colour chooser opens beside the editor.
    chooserAt = {-1, -1};
    whenShown([&](Dialog& d) {
        chooserAt = d.location();
        d.dispose();
    });
    sendUp(editor, PP::col(editor, 1));
    // The editor sits at (60, 60), so its chooser opens 20 further, at (80, 80).
    EXPECT_EQ(chooserAt, (Point{80, 80}));
    editor.dispose();
}

TEST_F(Dialogs, EditorCancelRestoresColoursAndEscapeKeepsThem) {
    const Color before = settings.color[3];
    for (bool cancel : {true, false}) {
        // Modeless: the test drives it.
        PrePost editor(*owner, settings, PrePost::Piece::PREFIX, u"Előtag", false);
        editor.show();
        whenShown([](Dialog& d) {
            auto& chooser = dynamic_cast<ChooseColor&>(d);
            CP::type(chooser, 0, u"1");
            CP::type(chooser, 1, u"2");
            CP::type(chooser, 2, u"3");
            CP::ok(chooser);
        });
        // The modal chooser runs the callback above, which types 1, 2 and 3 and presses OK, all
        // inside this sendUp call.
        sendUp(editor, PP::col(editor, 1)); // opens the chooser for entry 3
        // The chooser's OK writes slot 3 at once, before the editor itself is confirmed or
        // cancelled.
        EXPECT_EQ(settings.color[3], Color(1, 2, 3));
        EXPECT_EQ(PP::col(editor, 1).captionColor(), Color(255, 255, 255));
        if (cancel) {
            // Cancel puts slot 3 back to what it held before the editor opened, while Escape keeps
            // the colour the chooser stored.
            sendUp(editor, PP::cancel(editor));
            EXPECT_EQ(settings.color[3], before);
        } else {
            drive().key(editor, Event::ESCAPE);
            EXPECT_EQ(settings.color[3], Color(1, 2, 3));
        }
    }
}

TEST_F(Dialogs, EditorStatusLineShowsTheButtonsTexts) {
    PrePost editor(*owner, settings, PrePost::Piece::PREFIX, u"Előtag", false);
    editor.show();
    drive().settle();
    drive().mouseMove(editor, ToolkitDriver::centreOf(PP::method(editor, 2)));
    // "Az első színből színátmenet a másodikba." from red to yellow.
    EXPECT_EQ(PP::status(editor).getText(),
              u"$FF0000$A$FF0600$z $FF1200$e$FF1800$l$FF1E00$s$FF2400$ő $FF3000$s$FF3600$z$FF3C00$í"
              u"$FF4200$n$FF4800$b$FF4E00$ő$FF5400$l $FF6000$s$FF6600$z$FF6C00$í$FF7200$n$FF7800$á"
              u"$FF7E00$t$FF8400$m$FF8A00$e$FF9000$n$FF9600$e$FF9C00$t $FFA800$a $FFB400$m$FFBA00$á"
              u"$FFC000$s$FFC600$o$FFCC00$d$FFD200$i$FFD800$k$FFDE00$b$FFE400$a$FFEA00$.");
    drive().mouseMove(editor, ToolkitDriver::centreOf(PP::ok(editor)));
    EXPECT_EQ(Utf8::encode(PP::status(editor).getText()), "Beállítja az Előtagot.");
    drive().mouseMove(editor, ToolkitDriver::centreOf(PP::field(editor)));
    EXPECT_EQ(PP::status(editor).getText(), u"Kész.");
    editor.dispose();
}

TEST_F(Dialogs, HelpClosesOnKeyPressesButNotOnActionKeys) {
    // Each of these four keys must close the help dialog, while F1 and DOWN, pressed first, must
    // leave it open.
    for (int key : {Event::ENTER, Event::ESCAPE, int(' '), int('a')}) {
        Help help(*owner, kProgramName, false);
        EXPECT_EQ(help.getTitle(), u"Súgó -- " + kProgramName);
        help.show();
        drive().settle();
        drive().key(help, Event::F1);
        drive().key(help, Event::DOWN);
        EXPECT_TRUE(drive().isShown(help));
        drive().key(help, key);
        EXPECT_FALSE(drive().isShown(help)) << key;
    }
}

TEST_F(Dialogs, HelpLayoutFollowsTheTextArea) {
    // Built with true and never shown: the sizes here come from construction and preferred sizes
    // alone.
    Help help(*owner, kProgramName, true);
    const Size text = HelpProbe::text(help).preferredSize();
    const int lh = HelpProbe::by(help).preferredSize().height;
    // The height is 23 + text + two label rows + 4. The second row is kept for the empty contact
    // line.
    EXPECT_EQ(help.size(), (Size{4 + text.width + 4, 23 + text.height + 2 * lh + 4}));
    // The credit line's row and the contact line's (empty) below the text;
    // the logo in the bottom-right corner, one pixel inside, beside them.
    EXPECT_EQ(HelpProbe::by(help).bounds().y, 23 + text.height);
    // The 64×40 logo sits 4 + 1 pixels in from the bottom-right corner.
    EXPECT_EQ(HelpProbe::logo(help).bounds(),
              (Rect{help.size().width - 64 - 4 - 1, help.size().height - 40 - 4 - 1, 64, 40}));
    EXPECT_EQ(HelpProbe::text(help).getText(), Help::helpText);
}

TEST_F(Dialogs, HelpShowsNoContactAddressAndNoEmptyLine) {
    Help help(*owner, kProgramName, false);
    help.show();
    ASSERT_TRUE(drive().waitShown(help));
    drive().settle();
    // Without an address there is no contact line: the text and the one
    // line shown, the credit, name no address, and no line is shown empty.
    EXPECT_EQ(Help::helpText.find(u'@'), std::u16string::npos);
    const std::vector<Label*> labels = childrenOf<Label>(help);
    // The dialog has exactly one Label, the credit line, and it must be visible, non-empty and
    // free of '@'.
    ASSERT_EQ(labels.size(), 1U);
    EXPECT_EQ(labels.front(), &HelpProbe::by(help));
    EXPECT_TRUE(drive().isShown(*labels.front()));
    EXPECT_EQ(labels.front()->getText().find(u'@'), std::u16string::npos);
    EXPECT_FALSE(labels.front()->getText().empty());
    help.dispose();
}

TEST_F(Dialogs, HelpTextCanBeNeitherEditedNorFocusedNorSelected) {
    Help help(*owner, kProgramName, false);
    help.show();
    ASSERT_TRUE(drive().waitShown(help));
    TextArea& text = HelpProbe::text(help);
    EXPECT_TRUE(text.isEnabled());
    EXPECT_FALSE(text.isEditable());
    EXPECT_FALSE(text.isFocusTraversable());
    EXPECT_EQ(drive().focusKind(text), FocusKind::None);
    // Clicks, a double click and a drag select nothing and give no focus.
    auto at = [&](int x, int y) { return ToolkitDriver::inWindow(text, {x, y}); };
    drive().click(help, at(20, 10));
    drive().doubleClick(help, at(20, 10));
    drive().mousePress(help, at(5, 5));
    drive().mouseMove(help, at(200, 60));
    drive().mouseRelease(help, at(200, 60));
    EXPECT_EQ(drive().selectedText(text), u"");
    EXPECT_FALSE(text.hasFocus());
    EXPECT_EQ(text.getText(), Help::helpText);
    help.dispose();
}

TEST_F(Dialogs, HelpShowsItsWholeText) {
    Help help(*owner, kProgramName, false);
    help.show();
    ASSERT_TRUE(drive().waitShown(help));
    drive().settle();
    // Nothing is scrolled away at the top, and the end of the last sentence
    // lies inside the visible area.
    EXPECT_TRUE(drive().showsWholeText(HelpProbe::text(help)));
    EXPECT_TRUE(Help::helpText.ends_with(u"Mindenki a saját felelősségére használja."));
    // The area keeps its 50 columns and grows by whole rows only.
    EXPECT_EQ(HelpProbe::text(help).getColumns(), 50);
    EXPECT_GE(HelpProbe::text(help).getRows(), 14);
    help.dispose();
}

// Keyboard use.

TEST_F(Dialogs, TabGoesThroughTheChooserAndTheEditorInTheOrderAdded) {
    forgetAskedExit();
    std::vector<const Component*> seen;
    std::vector<const Component*> expected;
    whenShown([&](Dialog& d) {
        auto& chooser = dynamic_cast<ChooseColor&>(d);
        expected.push_back(&CP::palette(chooser));
        expected.push_back(&CP::slider(chooser));
        // A number field is one stop: its arrows are for the mouse.
        for (int channel = 0; channel < 3; ++channel) {
            expected.push_back(&CP::field(CP::numField(chooser, channel)));
        }
        expected.push_back(&CP::cancelButton(chooser));
        expected.push_back(&CP::applyButton(chooser));
        expected.push_back(&CP::okButton(chooser));
        // Starting on OK, the first Tab wraps to the palette, and eight Tabs go once round all
        // eight stops back to OK. A final Shift+Tab must then land on Apply.
        CP::okButton(chooser).requestFocus();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            key(d, Event::TAB);
            seen.push_back(drive().focused(d));
        }
        key(d, Event::TAB, Event::SHIFT_MASK);
        seen.push_back(drive().focused(d));
        expected.push_back(&CP::applyButton(chooser));
        d.dispose();
    });
    ChooseColor chooser(*owner, settings, 0);
    chooser.show();
    EXPECT_EQ(seen, expected);

    // The method buttons are one stop, on the selected one.
    settings.preRendMode = 2;
    PrePost editor(*owner, settings, PrePost::Piece::PREFIX, u"Előtag", false);
    editor.show();
    drive().settle();
    PP::field(editor).requestFocus();
    // From the field, Tab visits method 2, both colour buttons, OK and Cancel, then wraps to the
    // field. Shift+Tab from a colour button goes back to the group's selected button.
    const Component* order[] = {&PP::method(editor, 2), &PP::col(editor, 1), &PP::col(editor, 2),
                                &PP::ok(editor),        &PP::cancel(editor), &PP::field(editor)};
    for (const Component* c : order) {
        key(editor, Event::TAB);
        EXPECT_EQ(drive().focused(editor), c);
    }
    key(editor, Event::TAB, Event::SHIFT_MASK);
    EXPECT_EQ(drive().focused(editor), &PP::cancel(editor));
    PP::col(editor, 1).requestFocus();
    key(editor, Event::TAB, Event::SHIFT_MASK);
    EXPECT_EQ(drive().focused(editor), &PP::method(editor, 2));
    editor.dispose();
}

TEST_F(Dialogs, EscapeCancelsAndEnterConfirmsTheChooserWhereverTheFocusIs) {
    forgetAskedExit();
    enum class Focus { Ok, Palette, Slider, Red, Blue };
    struct Case {
        const char* what;
        Focus focus;
        int key;
        Color stored;
    };
    // The fields hold 9, 255 and 2 when the key comes; in a number field a
    // "1" is typed at the end first.
    const Case cases[] = {
        {"Escape on OK", Focus::Ok, Event::ESCAPE, kCyan},
        {"Escape on the palette", Focus::Palette, Event::ESCAPE, kCyan},
        {"Escape on the slider", Focus::Slider, Event::ESCAPE, kCyan},
        {"Escape in the red field", Focus::Red, Event::ESCAPE, kCyan},
        {"Escape in the blue field", Focus::Blue, Event::ESCAPE, kCyan},
        {"Enter on OK", Focus::Ok, Event::ENTER, Color(9, 255, 2)},
        {"Enter on the palette", Focus::Palette, Event::ENTER, Color(9, 255, 2)},
        {"Enter in the red field", Focus::Red, Event::ENTER, Color(91, 255, 2)},
        {"Enter in the blue field", Focus::Blue, Event::ENTER, Color(9, 255, 21)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.color[0] = kCyan;
        bool stillOpen = true;
        whenShown([&](Dialog& d) {
            auto& chooser = dynamic_cast<ChooseColor&>(d);
            // These are only typed, not committed; the Enter cases show that the key itself takes
            // them into the stored colour.
            CP::type(chooser, 0, u"9"); // stored by OK
            CP::type(chooser, 2, u"2");
            Component* target = nullptr;
            switch (c.focus) {
            case Focus::Ok:
                target = &CP::okButton(chooser);
                break;
            case Focus::Palette:
                target = &CP::palette(chooser);
                break;
            case Focus::Slider:
                target = &CP::slider(chooser);
                break;
            case Focus::Red:
                target = &CP::field(CP::numField(chooser, 0));
                break;
            case Focus::Blue:
                target = &CP::field(CP::numField(chooser, 2));
                break;
            }
            target->requestFocus();
            if (c.focus == Focus::Red || c.focus == Focus::Blue) {
                ASSERT_EQ(drive().focused(d), target);
                drive().key(*target, Event::END);
                drive().type(*target, u"1");
            }
            key(d, c.key);
            // This is recorded before dispose, so it reflects what the key did and not the
            // cleanup.
            stillOpen = drive().isShown(d);
            d.dispose();
        });
        ChooseColor chooser(*owner, settings, 0);
        chooser.show();
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(settings.color[0], c.stored);
    }
}

TEST_F(Dialogs, EditorMethodButtonsAnswerArrowKeysAndSpaceOrEnterConfirms) {
    struct Case {
        const char* what;
        std::int32_t start;
        std::vector<int> arrows; // pressed at the focused method button
        int confirm;             // Space or Enter
        std::int32_t chosen;
    };
    // Arrows wrap within the three methods. Right and Down go forward (2 → 3 → 1), while Left and
    // Up go back (1 → 3, 3 → 2).
    const Case cases[] = {
        {"Space on the selected one", 2, {}, ' ', 2},
        {"Enter on the selected one", 1, {}, Event::ENTER, 1},
        {"Right, then Space", 1, {Event::RIGHT}, ' ', 2},
        {"Down twice, round to the first", 2, {Event::DOWN, Event::DOWN}, Event::ENTER, 1},
        {"Left from the first, round to the last", 1, {Event::LEFT}, ' ', 3},
        {"Up", 3, {Event::UP}, ' ', 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.postRendMode = c.start;
        PrePost editor(*owner, settings, PrePost::Piece::SUFFIX, u"Utótag", false);
        editor.show();
        ASSERT_TRUE(drive().waitActive(editor));
        // Tab from the field enters the group on the selected button.
        PP::field(editor).requestFocus();
        key(editor, Event::TAB);
        ASSERT_EQ(drive().focused(editor), &PP::method(editor, c.start));
        for (int arrow : c.arrows) {
            key(editor, arrow);
        }
        // The selection and the focus move together, inside the group.
        const int shown = c.chosen;
        EXPECT_EQ(drive().focused(editor), &PP::method(editor, shown));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(PP::method(editor, k).getState(), k == shown) << k;
        }
        // Space or Enter confirms the method and moves focus back to the field without closing the
        // editor; OK then stores the chosen mode.
        key(editor, c.confirm);
        EXPECT_EQ(drive().focused(editor), &PP::field(editor)) << "the field has the focus";
        EXPECT_TRUE(drive().isShown(editor));
        sendUp(editor, PP::ok(editor));
        EXPECT_EQ(settings.postRendMode, c.chosen);
    }
}

TEST_F(Dialogs, SliderKeepsAnyValueAScreenReaderSetsWithinItsRange) {
    struct Case {
        int value;
        std::int32_t position;
    };
    // Out-of-range values are clamped: anything from 210 up gives position 211, and anything below
    // 0 gives 1. The int extremes show the clamping does not overflow.
    const Case cases[] = {{2147483647, 211}, {211, 211},          {210, 211}, {105, 106}, {0, 1},
                          {-1, 1},           {-2147483647 - 1, 1}};
    ColorSlider slider(kCyan);
    slider.initalize(kCyan);
    for (const Case& c : cases) {
        slider.setAccessibleValue(c.value);
        EXPECT_EQ(slider.position(), c.position) << c.value;
        // The accessible current value is always the position minus one, so it ranges from 0 to
        // 210.
        EXPECT_EQ(slider.accessibleValue()->current, c.position - 1) << c.value;
    }
}

TEST_F(Dialogs, ArrowKeysMoveThePaletteAndTheSliderAsAClickWould) {
    forgetAskedExit();
    settings.color[0] = kCyan;
    Color shown;
    whenShown([&](Dialog& d) {
        auto& chooser = dynamic_cast<ChooseColor&>(d);
        ColorPal& palette = CP::palette(chooser);
        palette.requestFocus();
        EXPECT_EQ(palette.crosshair(), (Point{88, 1}));
        key(d, Event::LEFT);
        key(d, Event::DOWN, Event::SHIFT_MASK);
        // One LEFT and one Shift+DOWN move cyan's crosshair from (88, 1) to (83, 2) and rebase the
        // slider on the picked colour.
        EXPECT_EQ(palette.crosshair(), (Point{83, 2}));
        const Color picked = ColorPal::setRGB(82, 1);
        EXPECT_EQ(CP::preview(chooser), picked);
        EXPECT_EQ(CP::slider(chooser).baseColor(), picked);

        ColorSlider& slider = CP::slider(chooser);
        key(d, Event::TAB);
        EXPECT_EQ(drive().focused(d), &slider);
        key(d, Event::DOWN);
        key(d, Event::DOWN);
        key(d, Event::UP, Event::SHIFT_MASK);
        // Two DOWN presses and a Shift+UP end at position 10, and the preview takes the slider's
        // colour there.
        EXPECT_EQ(slider.position(), 1 + 9);
        EXPECT_EQ(CP::preview(chooser), slider.colorAt(10));
        // The other keys still reach the dialog: Enter is OK.
        shown = CP::preview(chooser);
        key(d, Event::ENTER);
        // Enter is expected to close the chooser; the extra dispose keeps show() from blocking if
        // it did not.
        d.dispose(); // in case Enter did not close it
    });
    ChooseColor chooser(*owner, settings, 0);
    chooser.show();
    // The stored colour must equal the preview captured just before Enter.
    EXPECT_EQ(settings.color[0], shown);
}

} // namespace
