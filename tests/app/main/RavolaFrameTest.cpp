#include "RavolaFrame.h"

#include "BusyClipboard.h"
#include "ChatComposer.h"
#include "ChatLabel.h"
#include "ChatText.h"
#include "ChooseColor.h"
#include "ClipboardCopy.h"
#include "ClipboardSentence.h"
#include "Clock.h"
#include "Dialog.h"
#include "DialogTestSupport.h"
#include "MainWindowFixture.h"
#include "ManualClock.h"
#include "MethodButtons.h"
#include "PrePost.h"
#include "PreferencesFile.h"
#include "RvButton.h"
#include "TextField.h"
#include "Toolkit.h"
#include "ToolkitBackend.h"
#include "ToolkitDriver.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The cases of the settings file that need POSIX (links, permissions, named
// pipes) are left out of the Windows build.
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

// Presses Enter (OK) in the next modal dialog as soon as it shows; gives up
// when `owner` goes away.
void confirmNextDialog(const Component& owner) {
    ToolkitBackend::current().clock().schedule(10, [alive = owner.liveness()] {
        const auto live = alive.lock();
        if (!live) {
            return;
        }
        if (Dialog* d = Dialog::activeModal()) {
            drive().key(*d, Event::ENTER);
        } else {
            confirmNextDialog(**live);
        }
    });
}

TEST_F(MainWindow, StartsWithTheInitialStateWithoutAPreferencesFile) {
    RavolaFrame& f = open();
    const std::array<Color, 7> initial{Color(0, 255, 255),   Color(255, 255, 0), Color(255, 0, 255),
                                       Color(255, 255, 255), Color(255, 255, 0), Color(255, 0, 255),
                                       Color(255, 255, 255)};
    EXPECT_EQ(P::settings(f).color, initial);
    EXPECT_EQ(P::rendMode(f), 1);
    EXPECT_EQ(P::settings(f).preRendMode, 1);
    EXPECT_EQ(P::settings(f).postRendMode, 1);
    EXPECT_EQ(P::settings(f).prefix, u"");
    EXPECT_EQ(P::settings(f).postfix, u"");
    EXPECT_EQ(f.getTitle(), u"Lombány v2.0b6");
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(P::rend(f, k).getState(), k == 1) << k;
    }
    EXPECT_EQ(P::status(f).getText(), kReady);
    EXPECT_FALSE(f.isResizable());
}

TEST_F(MainWindow, LoadsThePreferencesBeforeBuildingTheControls) {
    writePrefs("Sz\xC3\xADn1=000000\nSz\xC3\xADn2=9A0000\nSz\xC3\xADn3=999999\n"
               "Sz\xC3\xADn4=red\nSz\xC3\xADn5=blue\n"
               "M\xC3\xB3"
               "dszer=4\nPreM\xC3\xB3"
               "dszer=2\nPrefix=/me xy\nPostfix=!\n");
    RavolaFrame& f = open();
    EXPECT_EQ(P::rendMode(f), 4);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(P::rend(f, k).getState(), k == 4) << k;
    }
    // Captions: black from a largest channel of 154 up, white below.
    EXPECT_EQ(P::col(f, 1).captionColor(), Color(255, 255, 255));
    EXPECT_EQ(P::col(f, 2).captionColor(), Color(0, 0, 0));
    EXPECT_EQ(P::col(f, 3).captionColor(), Color(255, 255, 255));
    EXPECT_EQ(P::preText(f), u"/me $FF0000$x$0000FF$y");
    EXPECT_EQ(P::postText(f), u"$FF00FF$!");
}

TEST_F(MainWindow, AMethodOutsideOneToFiveSelectsTheFirstButtonAndIsKept) {
    writePrefs("M\xC3\xB3"
               "dszer=9\n");
    RavolaFrame& f = open();
    EXPECT_EQ(P::rendMode(f), 9);
    EXPECT_TRUE(P::rend(f, 1).getState());
    type(u"abc");
    EXPECT_EQ(Toolkit::getClipboardText(), u"$00FFFF$abc"); // 9 renders as method 1
}

TEST_F(MainWindow, LayoutFollowsThePreferredSizes) {
    RavolaFrame& f = open();
    const int L = 4, T = 23, R = 4, B = 4, g = 3, x0 = L + 1, y0 = T + 1;
    const int th = P::textField(f).preferredSize().height;
    const int rw = P::rend(f, 1).preferredSize().width;
    const int bh = P::col(f, 1).preferredSize().height;
    const int cw = rw * 5 / 3;
    const int pw = P::close(f).preferredSize().width + 4;
    const int sh = P::status(f).preferredSize().height;
    const int row1 = th + g + y0, row2 = row1 + g + bh, xr = 3 * cw + g + x0, W = xr + 2 * pw;
    EXPECT_EQ(f.size(), (Size{L + W + 2 + R, T + row2 + bh + B}));
    EXPECT_EQ(P::textField(f).bounds(), (Rect{x0, y0, W, th}));
    EXPECT_EQ(P::col(f, 1).bounds(), (Rect{x0, row1, cw, bh}));
    EXPECT_EQ(P::col(f, 2).bounds(), (Rect{x0 + cw, row1, cw, bh}));
    EXPECT_EQ(P::col(f, 3).bounds(), (Rect{x0 + 2 * cw, row1, cw, bh}));
    EXPECT_EQ(P::pre(f).bounds(), (Rect{xr, row1, pw, bh}));
    EXPECT_EQ(P::close(f).bounds(), (Rect{xr + g + pw, row1, pw, bh}));
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(P::rend(f, k).bounds(), (Rect{x0 + (k - 1) * rw, row2, rw, bh})) << k;
    }
    EXPECT_EQ(P::post(f).bounds(), (Rect{xr, row2, pw, bh}));
    EXPECT_EQ(P::help(f).bounds(), (Rect{xr + g + pw, row2, pw, bh}));
    EXPECT_EQ(P::status(f).bounds(), (Rect{x0, row2 + g + bh, W, sh}));
    // The native client area: the status line ends inside it.
    const Rect client = drive().nativeBounds(f);
    EXPECT_EQ((Size{client.width, client.height}),
              (Size{3 * cw + 2 * pw + L + 6, th + 2 * bh + T + 7}));
    EXPECT_LE(row2 + g + bh + sh - T, client.height);
}

TEST_F(MainWindow, HoverTextsFollowThePointer) {
    writePrefs("Prefix=ab\nPreM\xC3\xB3"
               "dszer=1\n");
    RavolaFrame& f = open();
    struct Case {
        Component* over;
        std::u16string text;
    };
    const Case cases[] = {
        {&P::col(f, 1), u"A kezdőszínt választja ki. - A Szín1 jelenleg: $$00FFFF$$"},
        {&P::col(f, 3), u"A harmadik színt választja ki. - A Szín3 jelenleg: $$FF00FF$$"},
        {&P::pre(f), u"Az előtagot szerkeszti. - Az előtag jelenleg: \"$FFFFFF$ab$ $\""},
        {&P::post(f), u"Az utótagot szerkeszti. - Az utótag jelenleg: Nincs."},
        {&P::close(f), u"Bezárja a Színezés ablakot."},
        // "Az első színből színátmenet a másodikba." from red to yellow.
        {&P::rend(f, 2),
         u"$FF0000$A$FF0600$z $FF1200$e$FF1800$l$FF1E00$s$FF2400$ő $FF3000$s$FF3600$z$FF3C00$í"
         u"$FF4200$n$FF4800$b$FF4E00$ő$FF5400$l $FF6000$s$FF6600$z$FF6C00$í$FF7200$n$FF7800$á"
         u"$FF7E00$t$FF8400$m$FF8A00$e$FF9000$n$FF9600$e$FF9C00$t $FFA800$a $FFB400$m$FFBA00$á"
         u"$FFC000$s$FFC600$o$FFCC00$d$FFD200$i$FFD800$k$FFDE00$b$FFE400$a$FFEA00$."},
        {&P::textField(f), kReady}, // leaving a button
    };
    for (const Case& c : cases) {
        hover(*c.over);
        EXPECT_EQ(Utf8::encode(P::status(f).getText()), Utf8::encode(c.text));
    }
}

TEST_F(MainWindow, MethodButtonsActAsARadioGroupAndReturnTheFocus) {
    RavolaFrame& f = open();
    drive().activate(f);
    click(P::rend(f, 3));
    EXPECT_EQ(P::rendMode(f), 3);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(P::rend(f, k).getState(), k == 3) << k;
    }
    EXPECT_TRUE(P::textField(f).hasFocus());
    // Pressing the selected one again changes nothing.
    click(P::rend(f, 3));
    EXPECT_EQ(P::rendMode(f), 3);
    EXPECT_TRUE(P::rend(f, 3).getState());
    // A text button's press only moves the focus (leaving it before the
    // release cancels its command).
    const Point help = ToolkitDriver::centreOf(P::help(f));
    const Point field = ToolkitDriver::centreOf(P::textField(f));
    drive().mouseMove(f, help);
    drive().mousePress(f, help);
    drive().mouseMove(f, field);
    drive().mouseRelease(f, field);
    EXPECT_EQ(P::rendMode(f), 3);
    EXPECT_TRUE(P::textField(f).hasFocus());
}

TEST_F(MainWindow, EnterPutsTheLineOnTheClipboardAndPreviewsIt) {
    writePrefs("Prefix=/me \nPostfix=!\n");
    RavolaFrame& f = open();
    const std::u16string suffix = u"$FF00FF$!";
    struct Case {
        std::u16string typed;
        std::u16string clipboard;
        std::u16string preview;
        const char* said; // to a screen reader, from the status line
    };
    const Case cases[] = {
        // The prefix's "/me " shows with a short line, not with a longer one.
        {u"hi", u"/me $00FFFF$hi" + suffix, u"/me $00FFFF$hi" + suffix, "A vágólapon: /me hi!"},
        {u"  héllo  ", u"/me $00FFFF$héllo" + suffix, u"$00FFFF$héllo" + suffix,
         "A vágólapon: /me héllo!"},
        {u"/me waves", u"/me /me $00FFFF$waves" + suffix, u"/me $00FFFF$waves" + suffix,
         "A vágólapon: /me /me waves!"},
    };
    EXPECT_EQ(P::spoken(f).lastSaid(), u"");
    for (const Case& c : cases) {
        type(c.typed);
        EXPECT_EQ(Utf8::encode(Toolkit::getClipboardText()), Utf8::encode(c.clipboard));
        EXPECT_EQ(Utf8::encode(P::status(f).getText()), Utf8::encode(c.preview));
        EXPECT_EQ(P::textField(f).getText(), u"");
        EXPECT_EQ(Utf8::encode(P::spoken(f).lastSaid()), c.said);
        EXPECT_TRUE(P::spoken(f).isVisible());
    }
    // Only spaces: nothing changes, the line stays in the field, and that
    // is said.
    type(u"   ");
    EXPECT_EQ(Utf8::encode(Toolkit::getClipboardText()), Utf8::encode(cases[2].clipboard));
    EXPECT_EQ(P::textField(f).getText(), u"   ");
    EXPECT_EQ(Utf8::encode(P::spoken(f).lastSaid()), "A sor üres, a vágólap nem változott.");
    // An empty line is not passed on, and that is said too.
    type(u"hi");
    type(u"");
    EXPECT_EQ(Utf8::encode(Toolkit::getClipboardText()), Utf8::encode(cases[0].clipboard));
    EXPECT_EQ(Utf8::encode(P::spoken(f).lastSaid()), "A sor üres, a vágólap nem változott.");
}

// The window on a clock that the test moves, with the clipboard holding
// kOld until another program holds it open.
class HeldClipboardWindow : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        ASSERT_TRUE(Toolkit::setClipboardText(kOld));
        Clock::install(&clock);
    }
    void TearDown() override {
        busy.reset();
        MainWindow::TearDown();
        Clock::install(nullptr);
    }
    void hold() {
        busy.reset(); // the one before goes first, putting the backend back
        busy = std::make_unique<BusyClipboard>();
    }
    // Lets go of the clipboard `millis` from now.
    void releaseAfter(int millis) {
        clock.schedule(millis, [this] { busy->held = false; });
    }
    static std::string clipboard() { return Utf8::encode(Toolkit::getClipboardText()); }

    static inline const std::u16string kOld = u"régi sor";
    ManualClock clock;
    std::unique_ptr<BusyClipboard> busy;
};

TEST_F(HeldClipboardWindow, EnterWaitsForABusyClipboardAndWhenItStaysBusyKeepsTheLineAndSaysSo) {
    struct Case {
        int heldFor;    // from Enter; -1: until the test lets go
        bool typedMore; // the user goes on typing while the clipboard is busy
    };
    const Case cases[] = {{1, false}, {600, false}, {2500, true}, {-1, false}, {-1, true}};
    for (const Case& c : cases) {
        busy.reset();
        ASSERT_TRUE(Toolkit::setClipboardText(kOld));
        RavolaFrame& f = open();
        hold();
        type(u"szia");
        // Nothing has changed yet, and the window goes on.
        EXPECT_EQ(clipboard(), Utf8::encode(kOld));
        EXPECT_EQ(P::textField(f).getText(), u"szia");
        EXPECT_EQ(P::status(f).getText(), kReady);
        EXPECT_EQ(P::spoken(f).lastSaid(), u"");
        if (c.typedMore) {
            P::textField(f).setText(u"szia, hogy vagy");
        }
        const std::u16string inInput = P::textField(f).getText();
        if (c.heldFor > 0) {
            releaseAfter(c.heldFor);
        }
        clock.advance(ClipboardCopy::PATIENCE_MILLIS + 1000);
        if (c.heldFor > 0) {
            // It landed: as an Enter on a free clipboard, but that a line
            // typed on meanwhile is not emptied.
            EXPECT_EQ(clipboard(), "$00FFFF$szia") << c.heldFor;
            EXPECT_EQ(P::status(f).getText(), u"$00FFFF$szia");
            EXPECT_EQ(P::textField(f).getText(), c.typedMore ? inInput : u"");
            EXPECT_EQ(Utf8::encode(P::spoken(f).lastSaid()), "A vágólapon: szia.");
            frame.reset();
            continue;
        }
        // It did not: said in the status line and to a screen reader, the
        // clipboard keeps what it had and the line stays for another Enter.
        const std::string refused = "A vágólap foglalt, a sor nem került rá. Enter: újra.";
        EXPECT_EQ(Utf8::encode(P::status(f).getText()), refused);
        EXPECT_LE(P::status(f).preferredSize().width, P::status(f).width()) << "cut off";
        EXPECT_EQ(Utf8::encode(P::spoken(f).lastSaid()), refused);
        EXPECT_EQ(clipboard(), Utf8::encode(kOld));
        EXPECT_EQ(P::textField(f).getText(), inInput);
        // The clipboard is free again: Enter copies the line in the input.
        busy->held = false;
        drive().key(P::textField(f), Event::ENTER);
        EXPECT_EQ(clipboard(), "$00FFFF$" + Utf8::encode(inInput));
        EXPECT_EQ(P::textField(f).getText(), u"");
        EXPECT_EQ(Utf8::encode(P::spoken(f).lastSaid()),
                  "A vágólapon: " + Utf8::encode(inInput) + ".");
        frame.reset();
    }
}

TEST_F(HeldClipboardWindow, ASecondEnterWhileTheClipboardIsBusyCopiesTheNewerLineOnly) {
    RavolaFrame& f = open();
    hold();
    type(u"első");
    clock.advance(1000);
    type(u"második");
    clock.advance(ClipboardCopy::PATIENCE_MILLIS - 500);
    EXPECT_EQ(P::status(f).getText(), kReady); // the first one's patience is not the second's
    busy->held = false;
    clock.advance(1000);
    EXPECT_EQ(clipboard(), "$00FFFF$második");
    EXPECT_EQ(P::textField(f).getText(), u"");
    EXPECT_EQ(Utf8::encode(P::spoken(f).lastSaid()), "A vágólapon: második.");
}

TEST_F(HeldClipboardWindow, ACutLineIsToldInTheStatusLineForAMomentThenPreviewed) {
    for (const bool hovered : {false, true}) {
        RavolaFrame& f = open();
        const std::u16string typed(1200, u'a');
        type(typed);
        const std::string copied = clipboard();
        ASSERT_LT(copied.size(), typed.size());
        // The status line tells in short what the screen reader is told
        // first, with the same numbers.
        const std::string said = Utf8::encode(P::spoken(f).lastSaid());
        const std::string cut = Utf8::encode(P::status(f).getText());
        const std::string kept = said.substr(0, said.find(" maradt meg."));
        ASSERT_TRUE(kept.starts_with("A sor túl hosszú volt, 1200 karakterből ")) << said;
        EXPECT_EQ(cut, "A sor túl hosszú: 1200 karakterből " + kept.substr(kept.rfind(' ') + 1) +
                           " maradt.");
        EXPECT_LE(P::status(f).preferredSize().width, P::status(f).width()) << "cut off";
        EXPECT_EQ(P::textField(f).getText(), u"");
        if (hovered) {
            // A newer status text stays: the preview does not replace it.
            hover(P::help(f));
        }
        clock.advance(RavolaFrame::CUTNOTICE_MILLIS - 1);
        const std::u16string during = P::status(f).getText();
        clock.advance(1);
        if (hovered) {
            EXPECT_EQ(during, RavolaFrame::STATTEXT[6]);
            EXPECT_EQ(P::status(f).getText(), RavolaFrame::STATTEXT[6]);
        } else {
            EXPECT_EQ(Utf8::encode(during), cut);
            EXPECT_EQ(Utf8::encode(P::status(f).getText()), copied);
        }
        frame.reset();
        EXPECT_TRUE(clock.idle());
    }
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(MainWindow, LeavingSavesThroughTheExitButtonOnlyAndSaysWhenASaveIsRefused) {
    // Too large to read: the save at the exit keeps it as ravola.ini.bak.
    const std::string big = "Prefix=mine\n" + std::string(PreferencesFile::MAXSIZE, ' ');
    const fs::path dotfiles = dir / "dotfiles";
    struct Case {
        const char* what;
        std::function<void()> prepare; // what the folder holds at the start
        bool read;                     // whether that was read (else it was told)
        std::u16string prefix;         // the prefix read
        int method;                    // the method button pressed, then
        bool exitButton;               // the exit button pressed, else the close box
        const char* refused;           // why the save was refused, as told; null: not refused
        std::function<void()> check;   // what the folder holds afterwards
        const char* told = "";         // the notice's reason and hint, in the user's words
        const char* detail = "";       // the notice's detail: the system's reason
    };
    const Case cases[] = {
        {"the close box saves nothing", [] {}, true, u"", 5, false, nullptr,
         [&] { EXPECT_FALSE(fs::exists(dir / "ravola.ini")); }},
        {"the exit button saves", [] {}, true, u"", 2, true, nullptr,
         [&] {
             RavolaSettings saved;
             ASSERT_EQ(PreferencesFile::load(dir / "ravola.ini", saved),
                       PreferencesFile::LoadStatus::Loaded);
             RavolaSettings expected;
             expected.rendMode = 2;
             EXPECT_EQ(saved, expected);
         }},
#if !defined(_WIN32)
        // ravola.ini is a link into a private dotfiles folder, where an
        // earlier save was killed before its rename: the save goes through
        // the link, keeps the file's mode and clears the leftover.
        {"through a link",
         [&] {
             fs::create_directories(dotfiles);
             std::ofstream(dotfiles / "ravola.ini") << "Prefix=mine\n";
             fs::permissions(dotfiles / "ravola.ini",
                             fs::perms::owner_read | fs::perms::owner_write);
             std::ofstream(dotfiles / "ravola.ini.tmp-31337") << "[Lomb";
             fs::create_symlink("dotfiles/ravola.ini", dir / "ravola.ini");
         },
         true, u"mine", 3, true, nullptr,
         [&] {
             EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "ravola.ini")));
             RavolaSettings saved;
             ASSERT_EQ(PreferencesFile::load(dotfiles / "ravola.ini", saved),
                       PreferencesFile::LoadStatus::Loaded);
             EXPECT_EQ(saved.rendMode, 3);
             EXPECT_EQ(saved.prefix, u"mine");
             EXPECT_EQ(fs::status(dotfiles / "ravola.ini").permissions() & fs::perms::all,
                       fs::perms::owner_read | fs::perms::owner_write);
             EXPECT_FALSE(fs::exists(dotfiles / "ravola.ini.tmp-31337"));
             EXPECT_EQ(std::distance(fs::directory_iterator(dotfiles), fs::directory_iterator()),
                       1);
         }},
#endif
        // Not read, and every backup name is taken: no file changes.
        {"a file not read whose backup names are all taken",
         [&] {
             std::ofstream(dir / "ravola.ini", std::ios::binary) << big;
             for (int number = 0; number < PreferencesFile::MAXBACKUPS; ++number) {
                 std::ofstream(dir / PreferencesFile::backupPath("ravola.ini", number)) << "older";
             }
         },
         false, u"", 4, true,
         "not replacing ravola.ini, which was not read (cannot read ravola.ini: it is larger "
         "than 1024 KiB): ravola.ini.bak and ravola.ini.bak.1 to ravola.ini.bak.99 already "
         "exist; move some of them away",
         [&] {
             EXPECT_EQ(readFile(dir / "ravola.ini"), big);
             EXPECT_EQ(readFile(dir / "ravola.ini.bak"), "older");
         },
         "A program a fájlt nem tudta beolvasni, ezért mentés előtt félretenné, de mind a 100 "
         "biztonsági név foglalt (ravola.ini.bak … ravola.ini.bak.99).\n\nVigyen máshová vagy "
         "töröljön néhány régi .bak másolatot a fájl mappájából, és mentsen újra.",
         "ravola.ini.bak to ravola.ini.bak.99 already exist"},
#if !defined(_WIN32)
        // Nobody writes into the pipe: it reads as empty at once, and the
        // save leaves it.
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo((dir / "ravola.ini").c_str(), 0600), 0); }, true,
         u"", 3, true, "not replacing ravola.ini: it is not a regular file (it is a named pipe)",
         [&] { EXPECT_EQ(fs::symlink_status(dir / "ravola.ini").type(), fs::file_type::fifo); },
         "A fájl helyén egy csővezeték (named pipe) áll, nem közönséges fájl.\n\nTörölje a "
         "csővezetéket (vagy nevezze át), hogy a program a helyére közönséges fájlt írhasson.",
         "not a regular file: a named pipe"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the pictures alone.
        frame.reset();
        std::vector<fs::path> made;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() != ".gif" && entry.path().extension() != ".jpg") {
                made.push_back(entry.path());
            }
        }
        for (const fs::path& path : made) {
            fs::remove_all(path);
        }
        notices.clear();
        c.prepare();

        ::testing::internal::CaptureStderr();
        RavolaFrame& f = open();
        const std::string saidAtStart = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(saidAtStart.rfind("ravola: the settings were not read: ", 0) == 0, !c.read)
            << saidAtStart;
        ASSERT_EQ(notices.size(), c.read ? 0u : 1u);
        if (!c.read) {
            EXPECT_EQ(notices[0].owner, &f); // over the window
        }
        EXPECT_EQ(P::settings(f).prefix, c.prefix);
        notices.clear();

        click(P::rend(f, c.method));
        ::testing::internal::CaptureStderr();
        if (c.exitButton) {
            click(P::close(f));
        } else {
            drive().closeBox(f);
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(drive().isShown(f));
        if (c.refused != nullptr) {
            // Said on standard error and in a notice, shown (and closed)
            // before the click returned: before the program ends.
            EXPECT_EQ(said,
                      std::string("ravola: the settings were not saved: ") + c.refused + "\n");
            // The notice names the file by its full path, says why and what
            // to do in the user's words, and keeps the system's words as
            // its detail. It belongs to the window, hidden by now.
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].owner, &f);
            EXPECT_EQ(notices[0].title, Utf8::encode(RavolaFrame::PROGRAMNAME));
            EXPECT_EQ(notices[0].text, "A beállításokat nem sikerült menteni ebbe a fájlba:\n" +
                                           fs::weakly_canonical(dir / "ravola.ini").string() +
                                           "\nA korábbi fájl (ha volt) nem változott.\n\n" +
                                           c.told);
            EXPECT_EQ(notices[0].detail, c.detail);
        } else {
            EXPECT_EQ(said, "");
            EXPECT_TRUE(notices.empty());
        }
        c.check();
    }
}

TEST_F(MainWindow, AFileThatWasNotReadIsReportedOnceAndNotLostAtTheExit) {
    const std::string big = "Prefix=mine\n" + std::string(PreferencesFile::MAXSIZE, ' ');
    writePrefs(big);
    ::testing::internal::CaptureStderr();
    RavolaFrame& f = open();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "ravola: the settings were not read: cannot read ravola.ini: it is larger than "
                    "1024 KiB\n");
    // The window says it too, once it shows, over it: the file by its full
    // path, why and what to do, and the system's words as the detail.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].owner, &f);
    EXPECT_EQ(notices[0].title, Utf8::encode(RavolaFrame::PROGRAMNAME));
    EXPECT_EQ(notices[0].text,
              "A beállításokat nem sikerült beolvasni ebből a fájlból:\n" +
                  fs::weakly_canonical(dir / "ravola.ini").string() +
                  "\nA program az alapbeállításokkal indul. Kilépéskor a fájl .bak végű néven "
                  "megmarad mellette, és a program új beállítási fájlt ír.\n\nA fájl nagyobb 1 "
                  "MiB-nál, ezért nem lehet beállítási fájl.\n\nNézze meg, mi került a fájlba; "
                  "ha nem a beállítások, nevezze át vagy törölje.");
    EXPECT_EQ(notices[0].detail, "the file is larger than 1024 KiB");
    EXPECT_EQ(P::settings(f).prefix, u"");
    click(P::rend(f, 2));
    click(P::close(f));
    EXPECT_EQ(readFile(dir / "ravola.ini.bak"), big);
    RavolaSettings saved;
    ASSERT_EQ(PreferencesFile::load(dir / "ravola.ini", saved),
              PreferencesFile::LoadStatus::Loaded);
    EXPECT_EQ(saved.rendMode, 2);
    EXPECT_EQ(notices.size(), 1u); // the save said nothing
}

TEST_F(MainWindow, WithoutAFolderForTheSettingsNothingIsSavedAndTheUserIsTold) {
    RavolaFrame& f = open();
    f.settingsUnavailable("cannot make /home/u/.local/share/ravola: "
                          "/home/u/.local/share/ravola is not a folder",
                          {SettingsProblem::Kind::InTheWay, "/home/u/.local/share/ravola",
                           "not a folder", SettingsProblem::Entry::File});
    EXPECT_TRUE(notices.empty()); // once the window has been drawn
    drive().settle();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].owner, &f);
    EXPECT_EQ(notices[0].text,
              "A beállítások mappáját nem sikerült előkészíteni, ezért ebben a futásban a "
              "beállítások nem menthetők.\n\nAz útvonalon mappa helyett egy fájl "
              "áll:\n/home/u/.local/share/ravola\n\nNevezze át vagy vigye máshová, ami az "
              "útban áll, majd indítsa újra a programot.");
    EXPECT_EQ(notices[0].detail, "not a folder");
    click(P::rend(f, 3));
    ::testing::internal::CaptureStderr();
    click(P::close(f));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(drive().isShown(f));
    EXPECT_FALSE(fs::exists(dir / "ravola.ini"));
    EXPECT_EQ(said, "ravola: the settings were not saved: there is no folder for them (cannot "
                    "make /home/u/.local/share/ravola: /home/u/.local/share/ravola is not a "
                    "folder)\n");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].owner, &f);
    EXPECT_EQ(notices[1].text.rfind("A beállításokat nem sikerült menteni, mert induláskor nem "
                                    "sikerült előkészíteni a mappájukat.\n\nAz útvonalon mappa "
                                    "helyett egy fájl áll:\n/home/u/.local/share/ravola\n\n",
                                    0),
              0u)
        << notices[1].text;
    EXPECT_EQ(notices[1].detail, "not a folder");
}

TEST_F(MainWindow, ANoticeNamesTheRealFileNeverTheTemporaryOne) {
    // ravola.ini links into a folder that is not there: the save cannot
    // create its temporary file. Standard error keeps its line, temporary
    // name and all; the notice names the file the save was to replace.
    fs::create_symlink("missing/ravola.ini", dir / "ravola.ini");
    RavolaFrame& f = open();
    ASSERT_TRUE(notices.empty());
    ::testing::internal::CaptureStderr();
    click(P::close(f));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("ravola: the settings were not saved: cannot create "
                         "missing/ravola.ini.tmp-",
                         0),
              0u)
        << said;
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].owner, &f);
    EXPECT_EQ(notices[0].text,
              "A beállításokat nem sikerült menteni ebbe a fájlba:\n" +
                  (fs::weakly_canonical(dir) / "missing/ravola.ini").string() +
                  "\nA korábbi fájl (ha volt) nem változott.\n\nA rendszer üzenete lent "
                  "olvasható.\n\nEllenőrizze a fájlt és a mappáját, majd próbálja újra.");
    EXPECT_EQ(notices[0].text.find(".tmp-"), std::string::npos);
    EXPECT_EQ(notices[0].detail, "No such file or directory");
}

TEST_F(MainWindow, ClosingTheEditorRerendersOnlyTheTextItEdited) {
    // Method 5 gives fresh random shades on every rendering.
    writePrefs("PreM\xC3\xB3"
               "dszer=5\nPostM\xC3\xB3"
               "dszer=5\nPrefix=abcdefgh\nPostfix=ijklmnop\n");
    RavolaFrame& f = open();
    const std::u16string suffix = P::postText(f);
    confirmNextDialog(f);
    click(P::pre(f));
    EXPECT_EQ(P::settings(f).prefix, u"abcdefgh");
    EXPECT_EQ(P::postText(f), suffix);

    const std::u16string prefix = P::preText(f);
    confirmNextDialog(f);
    click(P::post(f));
    EXPECT_EQ(P::settings(f).postfix, u"ijklmnop");
    EXPECT_EQ(P::preText(f), prefix);
}

TEST_F(MainWindow, AtRestTheStatusLineAndColourButtonsShowTheirColours) {
    RavolaFrame& f = open();
    const Snapshot shot = drive().grab(f);
    auto at = [&](const Rect& b, int dx, int dy) {
        return shot.pixel(b.x - 4 + dx, b.y - 23 + dy);
    };
    const Rect status = P::status(f).bounds();
    EXPECT_EQ(at(status, 1, 1), Color(0, 36, 74));
    bool whiteInk = false;
    for (int x = 2; x < 40; ++x) {
        for (int y = 2; y < status.height - 2; ++y) {
            whiteInk = whiteInk || at(status, x, y) == Color(255, 255, 255);
        }
    }
    EXPECT_TRUE(whiteInk);
    const Color fills[] = {Color(0, 255, 255), Color(255, 255, 0), Color(255, 0, 255)};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(at(P::col(f, n).bounds(), 3, 3), fills[n - 1]) << n;
    }
}

TEST_F(MainWindow, OpensTheChooserOnceAndTakesItsColour) {
    RavolaFrame& f = open();
    Dialog* second = nullptr;
    whenShown([&](Dialog& d) {
        EXPECT_EQ(d.location(), (Point{50, 50})); // the window is at (30, 30)
        // While the chooser shows, other colour buttons and help do nothing.
        sendUp(f, P::col(f, 2));
        sendUp(f, P::help(f));
        second = Dialog::activeModal() == &d ? nullptr : Dialog::activeModal();
        auto& chooser = dynamic_cast<ChooseColor&>(d);
        chooser.setColor(Color(10, 20, 30), 0);
        drive().key(chooser, Event::ENTER); // OK
    });
    sendUp(f, P::col(f, 1));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(P::settings(f).color[0], Color(10, 20, 30));
    EXPECT_EQ(P::col(f, 1).captionColor(), Color(255, 255, 255));
    EXPECT_NE(P::chooseColor(f), nullptr);
}

TEST_F(MainWindow, ClosingTheEditorRecomputesTheRenderedPrefix) {
    RavolaFrame& f = open();
    auto hoverText = [&] {
        Event enter;
        enter.target = &P::pre(f);
        enter.id = RvButton::MOUSE_ENTER;
        enter.arg = RavolaFrame::STATTEXT[3];
        f.handleEvent(enter);
        return P::status(f).getText();
    };
    whenShown([](Dialog& d) {
        childOf<TextField>(d).setText(u"ab");
        drive().key(d, Event::ENTER); // OK
    });
    sendUp(f, P::pre(f));
    EXPECT_EQ(P::settings(f).prefix, u"ab");
    EXPECT_EQ(P::preText(f), ChatComposer::renderPrefix(u"ab", 1, P::settings(f).color).text);
    // The hover text shows the newly rendered prefix.
    EXPECT_EQ(hoverText(),
              RavolaFrame::STATTEXT[3] + u" - Az előtag jelenleg: \"" + P::preText(f) + u"$ $\"");
    // Emptied again: "Nincs.".
    whenShown([](Dialog& d) {
        childOf<TextField>(d).setText(u"");
        drive().key(d, Event::ENTER); // OK
    });
    sendUp(f, P::pre(f));
    EXPECT_EQ(P::settings(f).prefix, u"");
    EXPECT_EQ(P::preText(f), u"");
    EXPECT_EQ(hoverText(), RavolaFrame::STATTEXT[3] + u" - Az előtag jelenleg: Nincs.");
}

TEST_F(MainWindow, EachTextButtonOpensTheEditorOfItsOwnPiece) {
    writePrefs("Prefix=pre\nPostfix=post\n");
    RavolaFrame& f = open();
    struct Case {
        RvButton& button;
        std::u16string title; // the button's text
        std::u16string shown; // what the editor's field shows
        std::u16string RavolaSettings::*edited;
        std::u16string RavolaSettings::*kept;
    };
    const Case cases[] = {
        {P::pre(f), u"Előtag", u"pre", &RavolaSettings::prefix, &RavolaSettings::postfix},
        {P::post(f), u"Utótag", u"post", &RavolaSettings::postfix, &RavolaSettings::prefix},
    };
    for (const Case& c : cases) {
        const std::u16string kept = P::settings(f).*c.kept;
        std::u16string title;
        std::u16string shown;
        whenShown([&](Dialog& d) {
            title = d.getTitle();
            shown = childOf<TextField>(d).getText();
            childOf<TextField>(d).setText(u"new");
            drive().key(d, Event::ENTER); // OK
        });
        sendUp(f, c.button);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(P::settings(f).*c.edited, u"new");
        EXPECT_EQ(P::settings(f).*c.kept, kept);
    }
}

// Keyboard use.

// Closes the next modal dialog once it shows, keeping its title; gives up
// when `owner` goes away.
void closeWhenShown(const Component& owner, std::u16string& title) {
    ToolkitBackend::current().clock().schedule(10, [alive = owner.liveness(), &title] {
        const auto live = alive.lock();
        if (!live) {
            return;
        }
        if (Dialog* d = Dialog::activeModal()) {
            title = d->getTitle();
            d->dispose();
        } else {
            closeWhenShown(**live, title);
        }
    });
}

void closeNextDialog(const Component& owner, std::u16string& title) {
    forgetAskedExit();
    title.clear();
    closeWhenShown(owner, title);
}

// Tab (or Shift+Tab) where the focus is in the window; returns what has it
// then.
Component* tab(Window& w, bool forward = true) {
    drive().keyAtFocus(w, Event::TAB, forward ? 0 : Event::SHIFT_MASK);
    return drive().focused(w);
}

TEST_F(MainWindow, TabReachesEveryButtonInTheOrderAddedSkippingTheStatusLine) {
    // The method buttons are one stop, on the selected one, as a radio
    // group is.
    writePrefs("M\xC3\xB3"
               "dszer=4\n");
    RavolaFrame& f = open();
    drive().activate(f);
    P::textField(f).requestFocus();
    ASSERT_TRUE(P::textField(f).hasFocus());
    const Component* order[] = {&P::col(f, 1), &P::col(f, 2),  &P::col(f, 3),
                                &P::pre(f),    &P::post(f),    &P::close(f),
                                &P::help(f),   &P::rend(f, 4), &P::textField(f)};
    int n = 0;
    for (const Component* c : order) {
        EXPECT_EQ(tab(f), c) << "Tab " << ++n;
    }
    EXPECT_EQ(tab(f, false), &P::rend(f, 4));
    EXPECT_EQ(tab(f, false), &P::help(f));
    // A click elsewhere in the group moves the stop with the selection.
    click(P::rend(f, 2));
    P::help(f).requestFocus();
    EXPECT_EQ(tab(f), &P::rend(f, 2));
    EXPECT_EQ(tab(f), &P::textField(f));
}

TEST_F(MainWindow, SpaceAndEnterOnAFocusedButtonDoWhatAClickDoes) {
    RavolaFrame& f = open();
    drive().activate(f);
    // Space or Enter on a method button chooses the method and gives the
    // input line the focus, on the selected one as on any other.
    struct Case {
        int button;
        int key;
    };
    for (const Case& c :
         {Case{3, ' '}, Case{3, ' '}, Case{3, Event::ENTER}, Case{5, Event::ENTER}, Case{1, ' '}}) {
        SCOPED_TRACE(testing::Message() << "method " << c.button << ", key " << c.key);
        P::rend(f, c.button).requestFocus();
        ASSERT_TRUE(P::rend(f, c.button).hasFocus());
        drive().key(P::rend(f, c.button), c.key);
        EXPECT_EQ(P::rendMode(f), c.button);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(P::rend(f, k).getState(), k == c.button) << k;
        }
        EXPECT_TRUE(P::textField(f).hasFocus());
    }
    // Space and Enter on the help button open the help.
    for (int key : {int(' '), Event::ENTER}) {
        P::help(f).requestFocus();
        std::u16string title;
        closeNextDialog(f, title);
        drive().key(P::help(f), key);
        EXPECT_EQ(title, u"Súgó -- " + RavolaFrame::PROGRAMNAME) << key;
        EXPECT_FALSE(P::help(f).getState()) << "the button is up again";
    }
}

TEST_F(MainWindow, ArrowKeysMoveTheMethodRoundItsGroupAndTheFocusStaysThere) {
    RavolaFrame& f = open();
    drive().activate(f);
    P::textField(f).requestFocus();
    EXPECT_EQ(tab(f, false), &P::rend(f, 1)); // the group's stop, the selected one
    struct Step {
        int key;
        int method;
    };
    const Step steps[] = {{Event::LEFT, 5}, {Event::LEFT, 4}, {Event::RIGHT, 5},
                          {Event::DOWN, 1}, {Event::DOWN, 2}, {Event::UP, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "key " << s.key);
        drive().keyAtFocus(f, s.key);
        EXPECT_EQ(P::rendMode(f), s.method);
        EXPECT_EQ(drive().focused(f), &P::rend(f, s.method));
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(P::rend(f, k).getState(), k == s.method) << k;
        }
    }
    drive().keyAtFocus(f, Event::RIGHT);
    drive().keyAtFocus(f, Event::RIGHT);
    // Space confirms: the input line has the focus, and a line is coloured
    // by the method chosen.
    drive().keyAtFocus(f, ' ');
    EXPECT_TRUE(P::textField(f).hasFocus());
    EXPECT_EQ(P::rendMode(f), 3);
    type(u"abcdef");
    const auto expected = ChatComposer::composeLine(u"abcdef", P::preText(f), 3,
                                                    P::settings(f).color, P::postText(f), {});
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(Utf8::encode(Toolkit::getClipboardText()), Utf8::encode(expected->clipboard));
}

TEST_F(MainWindow, F1OpensTheHelpWhereverTheFocusIs) {
    RavolaFrame& f = open();
    drive().activate(f);
    for (Component* at :
         {static_cast<Component*>(&P::textField(f)), static_cast<Component*>(&P::col(f, 2))}) {
        at->requestFocus();
        std::u16string title;
        closeNextDialog(f, title);
        drive().key(*at, Event::F1);
        EXPECT_EQ(title, u"Súgó -- " + RavolaFrame::PROGRAMNAME);
    }
    EXPECT_EQ(P::rendMode(f), 1);
}

TEST_F(MainWindow, AFocusedButtonDrawsAFocusMark) {
    RavolaFrame& f = open();
    drive().activate(f);
    const Color black(0, 0, 0);
    for (Component* b :
         {static_cast<Component*>(&P::close(f)), static_cast<Component*>(&P::rend(f, 2))}) {
        const int h = b->height();
        auto ring = [&] { return drive().grab(*b).pixel(2, h / 2); };
        EXPECT_NE(ring(), black);
        b->requestFocus();
        drive().settle();
        EXPECT_EQ(ring(), black);
        P::textField(f).requestFocus();
        drive().settle();
        EXPECT_NE(ring(), black);
    }
}

} // namespace
