#include "AccessibilityProbe.h"
#include "QtPeerCore.h"
#include "ChatLabel.h"
#include "ChooseColor.h"
#include "ColorPal.h"
#include "ColorSlider.h"
#include "Colors.h"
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
#include "RvRender.h"
#include "StatusColors.h"
#include "TextArea.h"
#include "TextField.h"
#include "Utf8.h"
#include "WidgetTestSupport.h"
#include "Window.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

struct ChooseColorProbe {
    static std::u16string hex(ChooseColor& c) { return c.labelHexTxt->getText(); }
    static TextField& field(NumField& n) { return childOf<TextField>(n); }
    static std::u16string text(ChooseColor& c, int channel) {
        NumField* f[] = {c.numFieldRed, c.numFieldGreen, c.numFieldBlue};
        return field(*f[channel]).getText();
    }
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
    static int slot(const PrePost& p) { return static_cast<int>(p.status); }
};

struct HelpProbe {
    static TextArea& text(Help& h) { return *h.Texts; }
    static Label& by(Help& h) { return *h.progBy; }
    static Label& mail(Help& h) { return *h.eMail; }
    static Component& logo(Help& h) { return reinterpret_cast<Component&>(*h.imgPanel); }
};

namespace {

namespace fs = std::filesystem;
using CP = ChooseColorProbe;
using PP = PrePostProbe;

const Color kCyan(0, 255, 255);
const std::u16string kProgramName = u"Lombány v2.0b6";

// The settings that the dialogs edit, in their initial state, and a window
// that owns the dialogs, in a working directory with the pictures.
class Dialogs : public PicturesDirectory {
protected:
    void SetUp() override {
        PicturesDirectory::SetUp();
        Images::initImages();
        owner = std::make_unique<Window>(u"owner");
        owner->reshape(40, 40, 400, 120);
        owner->show();
    }
    void TearDown() override {
        owner.reset();
        PicturesDirectory::TearDown();
    }
    RavolaSettings settings;
    std::unique_ptr<Window> owner;
};

TEST_F(Dialogs, ChooserOpensOnTheColourOfItsSlot) {
    struct Case {
        Color colour;
        std::u16string r, g, b, hex;
        Point crosshair;
        int slider;
        Color base;
    };
    const Case cases[] = {
        {kCyan, u"0", u"255", u"255", u"$00FFFF$", {88, 1}, 1, kCyan},
        {Color(255, 255, 255), u"255", u"255", u"255", u"$FFFFFF$", {1, 211}, 211, Color(0, 0, 0)},
        {Color(100, 50, 50), u"100", u"50", u"50", u"$643232$", {1, 159}, 43, Color(63, 0, 0)},
    };
    for (const Case& c : cases) {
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
        EXPECT_EQ(chooser.size(), (Size{4 + 342 + 4, 23 + 218 + 4}));
    }
}

TEST_F(Dialogs, ChooserCommands) {
    settings.color[0] = kCyan;
    {
        // OK stores the fields, clamped; the field shows the clamped value.
        ChooseColor chooser(*owner, settings, 0);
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
        EXPECT_EQ(CP::hex(chooser), u"$FF00FF$");
        CP::cancel(chooser);
        EXPECT_EQ(settings.color[0], Color(255, 255, 255));
    }
    {
        // Enter in a field changes only the preview.
        ChooseColor chooser(*owner, settings, 0);
        TextField& red = CP::field(CP::numField(chooser, 0));
        red.setText(u"10");
        QTest::keyClick(QtPeerCore::widgetOf(red), Qt::Key_Return);
        EXPECT_EQ(CP::preview(chooser), Color(10, 255, 255));
        EXPECT_EQ(CP::hex(chooser), u"$FFFFFF$");
    }
}

// Counts the paint events of a widget and of every widget inside it.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* top) {
        top->installEventFilter(this);
        for (QWidget* w : top->findChildren<QWidget*>()) {
            w->installEventFilter(this);
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
        }
        return QObject::eventFilter(watched, event);
    }
    int of(const Component& c) const {
        const auto it = paints.find(QtPeerCore::widgetOf(c));
        return it == paints.end() ? 0 : it->second;
    }
    int total() const {
        int sum = 0;
        for (const auto& [widget, n] : paints) {
            sum += n;
        }
        return sum;
    }
    std::map<QObject*, int> paints;
};

// A fixed number of turns of the event loop with nothing happening.
void idleTurns() {
    for (int i = 0; i < 200; ++i) {
        QApplication::processEvents();
    }
}

TEST_F(Dialogs, AnIdleChooserPaintsOnlyWhatAnExposeNeeds) {
    ChooseColor chooser(*owner, settings, 0);
    bool ran = false;
    whenShown([&](Dialog&) {
        ran = true;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(QtPeerCore::widgetOf(chooser)));
        idleTurns(); // the first expose
        PaintCounter count(QtPeerCore::widgetOf(chooser));
        idleTurns();
        EXPECT_EQ(count.total(), 0) << "painting with nothing happening";
        // One expose of the whole window paints the dialog and each part once.
        QtPeerCore::widgetOf(chooser)->update();
        idleTurns();
        EXPECT_EQ(count.of(chooser), 1);
        EXPECT_EQ(count.of(CP::palette(chooser)), 1);
        EXPECT_EQ(count.of(CP::slider(chooser)), 1);
        for (const auto& [widget, n] : count.paints) {
            EXPECT_LE(n, 1) << widget->metaObject()->className();
        }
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
        ASSERT_TRUE(QTest::qWaitForWindowExposed(QtPeerCore::widgetOf(chooser)));
        idleTurns();
        ColorPal& pal = CP::palette(chooser);
        ColorSlider& slider = CP::slider(chooser);
        QWindow* w = QtPeerCore::widgetOf(chooser)->windowHandle();
        const Rect b = pal.bounds();
        auto at = [&](int x, int y) { return client(b.x + x, b.y + y); };
        // A crosshair arm left of (x, y) on the screen, black in the top third.
        auto armShown = [&](int x, int y) {
            return pixel(onScreen(chooser), b.x - 4 + x - 3, b.y - 23 + y) == Colors::black;
        };
        EXPECT_TRUE(armShown(88, 1));
        PaintCounter count(QtPeerCore::widgetOf(chooser));

        // A press on the corner is clamped to (1, 1): red.
        QTest::mouseMove(w, at(0, 0));
        QTest::mousePress(w, Qt::LeftButton, {}, at(0, 0));
        idleTurns();
        EXPECT_EQ(CP::preview(chooser), Color(255, 0, 0));
        EXPECT_EQ(CP::text(chooser, 0), u"255");
        // Dragging: the chooser follows the pointer; the crosshair stays drawn
        // where it was and the slider keeps its base and position.
        QTest::mouseMove(w, at(121, 51));
        idleTurns();
        const Color dragged = ColorPal::setRGB(120, 50);
        EXPECT_EQ(CP::preview(chooser), dragged);
        EXPECT_EQ(CP::hex(chooser), u"$" + RvRender::ints2hex(dragged) + u"$");
        EXPECT_EQ(count.of(pal), 0);
        EXPECT_EQ(count.of(slider), 0);
        EXPECT_TRUE(armShown(88, 1));
        EXPECT_FALSE(armShown(121, 51));
        EXPECT_EQ(slider.baseColor(), kCyan);
        EXPECT_EQ(slider.position(), 1);

        // The release draws the crosshair at the picked point and rebases the
        // slider on the picked colour.
        QTest::mouseRelease(w, Qt::LeftButton, {}, at(121, 51));
        idleTurns();
        EXPECT_EQ(pal.crosshair(), (Point{121, 51}));
        EXPECT_TRUE(armShown(121, 51));
        EXPECT_FALSE(armShown(88, 1));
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
    EXPECT_EQ(settings.color[1], ColorPal::setRGB(120, 50));
}

TEST_F(Dialogs, PaletteBottomRowShowsTheGreyBackground) {
    settings.color[0] = kCyan;
    ChooseColor chooser(*owner, settings, 0);
    whenShown([&](Dialog&) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(QtPeerCore::widgetOf(chooser)));
        idleTurns();
        const QImage shown = onScreen(chooser);
        const Rect b = CP::palette(chooser).bounds();
        for (int x = 0; x <= 176; ++x) {
            EXPECT_EQ(pixel(shown, b.x - 4 + x, b.y - 23 + 211), Colors::grey) << "x " << x;
        }
        CP::cancel(chooser);
    });
    chooser.show();
}

TEST_F(Dialogs, PaletteSetColorPlacesTheCrosshair) {
    ColorPal pal(nullptr, nullptr);
    struct Case {
        Color colour;
        Point at;
    };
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
    EXPECT_EQ(slider.colorAt(210), Color(254, 254, 254));
    // The constructor's split draws nothing and keeps the steps at zero.
    ColorSlider fresh(Color(255, 255, 255));
    EXPECT_EQ(fresh.position(), 211);
}

TEST_F(Dialogs, EditorEditsPrefixOrSuffixByItsTitle) {
    settings.preRendMode = 4;
    settings.prefix = u"pre";
    settings.postfix = u"post";
    {
        PrePost editor(*owner, settings, u"Előtag", true);
        EXPECT_EQ(PP::slot(editor), 3);
        EXPECT_EQ(PP::field(editor).getText(), u"pre");
        EXPECT_TRUE(PP::method(editor, 1).getState()); // 4 shows as method 1
        PP::field(editor).setText(u"");
        QTest::keyClick(QtPeerCore::widgetOf(PP::field(editor)), Qt::Key_Return); // Enter is OK
        EXPECT_EQ(settings.prefix, u"");
        EXPECT_EQ(settings.preRendMode, 4); // written back unchanged
    }
    {
        PrePost editor(*owner, settings, u"Utótag", true);
        EXPECT_EQ(PP::slot(editor), 5);
        EXPECT_EQ(PP::field(editor).getText(), u"post");
        PP::field(editor).setText(u" x ");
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
        EXPECT_EQ(settings.prefix, u"");
    }
}

TEST_F(Dialogs, EachDialogOpensTwentyRightAndDownOfTheWindowThatOpensIt) {
    forgetAskedExit();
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

    PrePost editor(*owner, settings, u"Előtag", false);
    editor.show();
    EXPECT_EQ(editor.location(), beside);
    // The editor's colour chooser opens beside the editor.
    chooserAt = {-1, -1};
    whenShown([&](Dialog& d) {
        chooserAt = d.location();
        d.dispose();
    });
    sendUp(editor, PP::col(editor, 1));
    EXPECT_EQ(chooserAt, (Point{80, 80}));
    editor.dispose();
}

TEST_F(Dialogs, EditorFieldTakesPastedLineBreaksAsSpaces) {
    struct Case {
        QString clipboard;
        std::u16string field; // after the paste into "x"
    };
    const Case cases[] = {
        {QStringLiteral("a\nSz\u00EDn1=000000"), u"xa Szín1=000000"},
        {QStringLiteral("a\rb"), u"xa b"},
        {QStringLiteral("a\r\nb"), u"xa b"}, // one break, one space
        {QStringLiteral("a\u2028b\u2029c"), u"xa b c"},
        {QStringLiteral("\n\n"), u"x  "},
        {QStringLiteral("a\tb c"), u"xa\tb c"}, // no line break: as pasted
    };
    for (const Case& c : cases) {
        PrePost editor(*owner, settings, u"Előtag", false); // modeless: the test drives it
        editor.show();
        QApplication::processEvents();
        TextField& field = PP::field(editor);
        field.setText(u"x");
        field.requestFocus();
        QTest::keyClick(QtPeerCore::widgetOf(field), Qt::Key_End);
        pasteFromContextMenu(field, c.clipboard);
        EXPECT_EQ(field.getText(), c.field);
        QTest::keyClick(QtPeerCore::widgetOf(field), Qt::Key_Return); // OK
        EXPECT_EQ(settings.prefix, c.field);
    }
}

TEST_F(Dialogs, EditorCancelRestoresColoursAndEscapeKeepsThem) {
    const Color before = settings.color[3];
    for (bool cancel : {true, false}) {
        PrePost editor(*owner, settings, u"Előtag", false); // modeless: the test drives it
        editor.show();
        whenShown([](Dialog& d) {
            auto& chooser = dynamic_cast<ChooseColor&>(d);
            CP::type(chooser, 0, u"1");
            CP::type(chooser, 1, u"2");
            CP::type(chooser, 2, u"3");
            CP::ok(chooser);
        });
        sendUp(editor, PP::col(editor, 1)); // opens the chooser for entry 3
        EXPECT_EQ(settings.color[3], Color(1, 2, 3));
        EXPECT_EQ(PP::col(editor, 1).captionColor(), Color(255, 255, 255));
        if (cancel) {
            sendUp(editor, PP::cancel(editor));
            EXPECT_EQ(settings.color[3], before);
        } else {
            QTest::keyClick(QtPeerCore::widgetOf(editor), Qt::Key_Escape);
            EXPECT_EQ(settings.color[3], Color(1, 2, 3));
        }
    }
}

TEST_F(Dialogs, EditorStatusLineShowsTheButtonsTexts) {
    PrePost editor(*owner, settings, u"Előtag", false);
    editor.show();
    QApplication::processEvents();
    QWindow* w = QtPeerCore::widgetOf(editor)->windowHandle();
    auto centre = [](const Component& c) {
        const Rect b = c.bounds();
        return QPoint(b.x + b.width / 2 - 4, b.y + b.height / 2 - 23);
    };
    QTest::mouseMove(w, centre(PP::method(editor, 2)));
    EXPECT_EQ(PP::status(editor).getText(),
              RvRender::mainRender(PrePost::STATTEXT[1], 2, StatusColors::STATCOLOR));
    QTest::mouseMove(w, centre(PP::ok(editor)));
    EXPECT_EQ(Utf8::encode(PP::status(editor).getText()), "Beállítja az Előtagot.");
    QTest::mouseMove(w, centre(PP::field(editor)));
    EXPECT_EQ(PP::status(editor).getText(), u"Kész.");
    editor.dispose();
}

TEST_F(Dialogs, HelpClosesOnKeyPressesButNotOnActionKeys) {
    for (auto key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space, Qt::Key_A}) {
        Help help(*owner, kProgramName, false);
        EXPECT_EQ(Utf8::encode(help.getTitle()), "Súgó -- Lombány v2.0b6");
        help.show();
        QApplication::processEvents();
        QTest::keyClick(QtPeerCore::widgetOf(help), Qt::Key_F1);
        QTest::keyClick(QtPeerCore::widgetOf(help), Qt::Key_Down);
        EXPECT_TRUE(QtPeerCore::widgetOf(help)->isVisible());
        QTest::keyClick(QtPeerCore::widgetOf(help), key);
        EXPECT_FALSE(QtPeerCore::widgetOf(help)->isVisible()) << key;
    }
}

TEST_F(Dialogs, HelpLayoutFollowsTheTextArea) {
    Help help(*owner, kProgramName, true);
    const Size text = HelpProbe::text(help).preferredSize();
    const int lh = HelpProbe::by(help).preferredSize().height;
    EXPECT_EQ(help.size(), (Size{4 + text.width + 4, 23 + text.height + 2 * lh + 4}));
    EXPECT_EQ(HelpProbe::mail(help).bounds().y, 23 + text.height + lh);
    EXPECT_EQ(HelpProbe::text(help).getText(), Help::helpText);
}

// WCAG 2: the relative luminance of an sRGB colour, and the contrast ratio
// of two colours, from 1:1 to 21:1.
double relativeLuminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrastRatio(QRgb a, QRgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark desktop theme's palette, as a user may set it.
QPalette darkPalette() {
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
    const QPalette original = QApplication::palette();
    const std::pair<const char*, QPalette> palettes[] = {{"default", original},
                                                         {"dark", darkPalette()}};
    for (const auto& [name, palette] : palettes) {
        QApplication::setPalette(palette);
        Help help(*owner, kProgramName, false);
        help.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(QtPeerCore::widgetOf(help)));
        QApplication::processEvents();
        auto& area = dynamic_cast<QPlainTextEdit&>(*QtPeerCore::widgetOf(HelpProbe::text(help)));
        // The text as drawn: the most common colour of the area is its
        // background, the one farthest from it in contrast the text's; the
        // text's body (thousands of pixels) must reach 4.5:1, not one pixel.
        const QImage drawn =
            area.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::map<QRgb, int> counts;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                ++counts[drawn.pixel(x, y)];
            }
        }
        const QRgb background =
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        QRgb text = background;
        int readable = 0;
        for (const auto& [colour, count] : counts) {
            if (contrastRatio(colour, background) > contrastRatio(text, background)) {
                text = colour;
            }
            if (contrastRatio(colour, background) >= 4.5) {
                readable += count;
            }
        }
        const double ratio = contrastRatio(text, background);
        std::printf("help text in the %s palette: #%06X on #%06X, %.1f:1, %d pixels at 4.5:1\n",
                    name, text & 0xFFFFFFu, background & 0xFFFFFFu, ratio, readable);
        EXPECT_GE(ratio, 4.5) << name;
        EXPECT_GT(readable, 2000) << name;
        help.dispose();
    }
    QApplication::setPalette(original);
}

TEST_F(Dialogs, HelpTextCanBeNeitherEditedNorFocusedNorSelected) {
    Help help(*owner, kProgramName, false);
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(QtPeerCore::widgetOf(help)));
    TextArea& text = HelpProbe::text(help);
    auto& area = dynamic_cast<QPlainTextEdit&>(*QtPeerCore::widgetOf(text));
    EXPECT_TRUE(text.isEnabled());
    EXPECT_FALSE(text.isEditable());
    EXPECT_FALSE(text.isFocusTraversable());
    EXPECT_EQ(area.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(area.contextMenuPolicy(), Qt::NoContextMenu);
    // Clicks, a double click and a drag select nothing and give no focus.
    QWidget* viewport = area.viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(viewport, QPoint(200, 60));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_FALSE(area.textCursor().hasSelection());
    EXPECT_FALSE(area.hasFocus());
    EXPECT_EQ(text.getText(), Help::helpText);
    help.dispose();
}

TEST_F(Dialogs, HelpShowsItsWholeText) {
    Help help(*owner, kProgramName, false);
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(QtPeerCore::widgetOf(help)));
    QApplication::processEvents();
    auto& area = dynamic_cast<QPlainTextEdit&>(*QtPeerCore::widgetOf(HelpProbe::text(help)));
    // Nothing is scrolled away at the top, and the end of the last sentence
    // lies inside the visible area.
    QTextCursor start = area.textCursor();
    start.movePosition(QTextCursor::Start);
    EXPECT_GE(area.cursorRect(start).top(), 0);
    QTextCursor end = start;
    end.movePosition(QTextCursor::End);
    EXPECT_LE(area.cursorRect(end).bottom(), area.viewport()->height());
    EXPECT_TRUE(Help::helpText.ends_with(u"Mindenki a saját felelősségére használja."));
    // The area keeps its 50 columns and grows by whole rows only.
    EXPECT_EQ(HelpProbe::text(help).getColumns(), 50);
    EXPECT_GE(HelpProbe::text(help).getRows(), 14);
    help.dispose();
}

// Keyboard and screen-reader use.

// The widget that has the focus in the window.
QWidget* focusIn(const Window& w) {
    return QtPeerCore::widgetOf(w)->focusWidget();
}

// Sends the key to the widget that has the focus in the window.
void key(const Window& w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    ASSERT_NE(focusIn(w), nullptr);
    QTest::keyClick(focusIn(w), k, m);
}

struct Expected {
    const Component* control;
    QAccessible::Role role;
    const char* name;
};

void expectControls(const std::vector<Expected>& table) {
    for (const Expected& c : table) {
        QAccessibleInterface* a = accessible(*c.control);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->role(), c.role) << c.name;
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), c.name);
    }
}

TEST_F(Dialogs, AScreenReaderFindsTheDialogsControlsByRoleAndName) {
    settings.color[0] = kCyan;
    ChooseColor chooser(*owner, settings, 0);
    expectControls({
        {&chooser, QAccessible::Dialog, "Színválasztás"},
        {&CP::okButton(chooser), QAccessible::Button, "OK"},
        {&CP::cancelButton(chooser), QAccessible::Button, "Mégse"},
        {&CP::applyButton(chooser), QAccessible::Button, "Alkalmaz"},
        {&CP::palette(chooser), QAccessible::ColorChooser, "Színpaletta"},
        {&CP::slider(chooser), QAccessible::Slider, "Fehérség"},
        {&CP::numField(chooser, 0), QAccessible::SpinBox, "Vörös"},
        {&CP::numField(chooser, 1), QAccessible::SpinBox, "Zöld"},
        {&CP::numField(chooser, 2), QAccessible::SpinBox, "Kék"},
        {&CP::field(CP::numField(chooser, 0)), QAccessible::EditableText, "Vörös"},
        {CP::arrows(CP::numField(chooser, 2))[1], QAccessible::Button, "Kék fel"},
        {CP::arrows(CP::numField(chooser, 2))[0], QAccessible::Button, "Kék le"},
    });
    // The values a screen reader reads: the numbers and the colours.
    const int values[] = {0, 255, 255};
    for (int channel = 0; channel < 3; ++channel) {
        QAccessibleInterface* a = accessible(CP::numField(chooser, channel));
        ASSERT_NE(a->valueInterface(), nullptr);
        EXPECT_EQ(a->valueInterface()->currentValue().toInt(), values[channel]);
        EXPECT_EQ(a->valueInterface()->maximumValue().toInt(), 255);
    }
    // The colour at the crosshair, which stands for the colour without white.
    EXPECT_EQ(accessibleDescription(CP::palette(chooser)).toStdString(),
              "#" + Utf8::encode(RvRender::ints2hex(ColorPal::setRGB(87, 0))));
    EXPECT_EQ(accessibleDescription(CP::slider(chooser)).toStdString(), "#00FFFF");
    EXPECT_EQ(accessible(CP::slider(chooser))->valueInterface()->currentValue().toInt(), 0);

    PrePost editor(*owner, settings, u"Utótag", false);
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
    EXPECT_TRUE(accessible(PP::method(editor, 1))->state().checked);
    EXPECT_FALSE(accessible(PP::method(editor, 2))->state().checked);
    EXPECT_EQ(accessibleDescription(PP::ok(editor)).toStdString(), "Beállítja az Utótagot.");

    Help help(*owner, kProgramName, false);
    expectControls({
        {&help, QAccessible::Dialog, "Súgó -- Lombány v2.0b6"},
        {&HelpProbe::text(help), QAccessible::EditableText, "Súgó"},
        {&HelpProbe::by(help), QAccessible::StaticText, "Írta: a Ravola fejlesztője"},
    });
    // The help text: read-only, whole, and out of the Tab order.
    QAccessibleInterface* text = accessible(HelpProbe::text(help));
    EXPECT_TRUE(text->state().readOnly);
    EXPECT_FALSE(text->state().focusable);
    EXPECT_EQ(text->textInterface()->text(0, text->textInterface()->characterCount()),
              QString::fromStdU16String(Help::helpText));
}

TEST_F(Dialogs, TabGoesThroughTheChooserAndTheEditorInTheOrderAdded) {
    forgetAskedExit();
    std::vector<QWidget*> seen;
    std::vector<QWidget*> expected;
    whenShown([&](Dialog& d) {
        auto& chooser = dynamic_cast<ChooseColor&>(d);
        expected.push_back(QtPeerCore::widgetOf(CP::palette(chooser)));
        expected.push_back(QtPeerCore::widgetOf(CP::slider(chooser)));
        for (int channel = 0; channel < 3; ++channel) {
            NumField& n = CP::numField(chooser, channel);
            expected.push_back(QtPeerCore::widgetOf(CP::field(n)));
            expected.push_back(QtPeerCore::widgetOf(*CP::arrows(n)[1]));
            expected.push_back(QtPeerCore::widgetOf(*CP::arrows(n)[0]));
        }
        expected.push_back(QtPeerCore::widgetOf(CP::cancelButton(chooser)));
        expected.push_back(QtPeerCore::widgetOf(CP::applyButton(chooser)));
        expected.push_back(QtPeerCore::widgetOf(CP::okButton(chooser)));
        CP::okButton(chooser).requestFocus();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            key(d, Qt::Key_Tab);
            seen.push_back(focusIn(d));
        }
        key(d, Qt::Key_Backtab, Qt::ShiftModifier);
        seen.push_back(focusIn(d));
        expected.push_back(QtPeerCore::widgetOf(CP::applyButton(chooser)));
        d.dispose();
    });
    ChooseColor chooser(*owner, settings, 0);
    chooser.show();
    EXPECT_EQ(seen, expected);

    PrePost editor(*owner, settings, u"Előtag", false);
    editor.show();
    QApplication::processEvents();
    PP::field(editor).requestFocus();
    const Component* order[] = {
        &PP::method(editor, 1), &PP::method(editor, 2), &PP::method(editor, 3), &PP::col(editor, 1),
        &PP::col(editor, 2),    &PP::ok(editor),        &PP::cancel(editor),    &PP::field(editor)};
    for (const Component* c : order) {
        key(editor, Qt::Key_Tab);
        EXPECT_EQ(focusIn(editor), QtPeerCore::widgetOf(*c));
    }
    editor.dispose();
}

TEST_F(Dialogs, EscapeClosesTheChooserAsCancelUnlessTheFocusIsInANumberField) {
    forgetAskedExit();
    settings.color[0] = kCyan;
    struct Case {
        const char* focus;
        bool closes;
    };
    for (const Case& c :
         {Case{"OK", true}, Case{"palette", true}, Case{"slider", true}, Case{"number", false}}) {
        bool stillOpen = false;
        whenShown([&](Dialog& d) {
            auto& chooser = dynamic_cast<ChooseColor&>(d);
            CP::type(chooser, 0, u"9"); // would be stored by OK
            const std::string where = c.focus;
            Component& target = where == "OK" ? static_cast<Component&>(CP::okButton(chooser))
                                : where == "palette" ? CP::palette(chooser)
                                : where == "slider"  ? static_cast<Component&>(CP::slider(chooser))
                                                     : CP::field(CP::numField(chooser, 0));
            target.requestFocus();
            key(d, Qt::Key_Escape);
            stillOpen = QtPeerCore::widgetOf(d)->isVisible();
            d.dispose();
        });
        ChooseColor chooser(*owner, settings, 0);
        chooser.show();
        EXPECT_EQ(stillOpen, !c.closes) << c.focus;
        EXPECT_EQ(settings.color[0], kCyan) << c.focus;
    }
}

TEST_F(Dialogs, ArrowKeysMoveThePaletteAndTheSliderAsAClickWould) {
    forgetAskedExit();
    settings.color[0] = kCyan;
    Color shown;
    whenShown([&](Dialog& d) {
        auto& chooser = dynamic_cast<ChooseColor&>(d);
        ColorPal& palette = CP::palette(chooser);
        AccessibilityEvents events;
        palette.requestFocus();
        EXPECT_EQ(palette.crosshair(), (Point{88, 1}));
        key(d, Qt::Key_Left);
        key(d, Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(palette.crosshair(), (Point{83, 2}));
        const Color picked = ColorPal::setRGB(82, 1);
        EXPECT_EQ(CP::preview(chooser), picked);
        EXPECT_EQ(CP::slider(chooser).baseColor(), picked);
        EXPECT_EQ(accessibleDescription(palette).toStdString(),
                  "#" + Utf8::encode(RvRender::ints2hex(picked)));
        EXPECT_FALSE(events.about(palette, QAccessible::DescriptionChanged).empty());

        ColorSlider& slider = CP::slider(chooser);
        key(d, Qt::Key_Tab);
        EXPECT_EQ(focusIn(d), QtPeerCore::widgetOf(slider));
        key(d, Qt::Key_Down);
        key(d, Qt::Key_Down);
        key(d, Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(slider.position(), 1 + 9);
        EXPECT_EQ(CP::preview(chooser), slider.colorAt(10));
        EXPECT_EQ(accessible(slider)->valueInterface()->currentValue().toInt(), 9);
        EXPECT_FALSE(events.about(slider, QAccessible::ValueChanged).empty());
        // The other keys still reach the dialog: Enter is OK.
        shown = CP::preview(chooser);
        key(d, Qt::Key_Return);
        d.dispose(); // in case Enter did not close it
    });
    ChooseColor chooser(*owner, settings, 0);
    chooser.show();
    EXPECT_EQ(settings.color[0], shown);
}

} // namespace
