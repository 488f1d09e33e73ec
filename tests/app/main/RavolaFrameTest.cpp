#include "RavolaFrame.h"
#include "QtPeerCore.h"

#include "AccessibilityProbe.h"
#include "ChatComposer.h"
#include "ChatLabel.h"
#include "ChatText.h"
#include "ChooseColor.h"
#include "ColorString.h"
#include "Dialog.h"
#include "DialogTestSupport.h"
#include "MethodButtons.h"
#include "NoticeBox.h"
#include "PicturesDirectory.h"
#include "PrePost.h"
#include "PreferencesFile.h"
#include "RvButton.h"
#include "RvRender.h"
#include "TextField.h"
#include "Toolkit.h"
#include "Utf8.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

// Read access to the window's private state and controls.
struct RavolaFrameProbe {
    static const RavolaSettings& settings(const RavolaFrame& f) { return f.settings; }
    static std::int32_t rendMode(const RavolaFrame& f) { return f.settings.rendMode; }
    static const ChooseColor* chooseColor(const RavolaFrame& f) { return f.chooseColor; }
    static const std::u16string& preText(const RavolaFrame& f) { return f.preText; }
    static const std::u16string& postText(const RavolaFrame& f) { return f.postText; }
    static ChatText& textField(RavolaFrame& f) { return *f.textField; }
    static ChatLabel& status(RavolaFrame& f) { return *f.labelStatus; }
    static RvButton& col(RavolaFrame& f, int n) {
        RvButton* b[] = {f.buttCol1, f.buttCol2, f.buttCol3};
        return *b[n - 1];
    }
    static RvButton& rend(RavolaFrame& f, int k) { return f.buttRend->button(k); }
    static RvButton& pre(RavolaFrame& f) { return *f.buttPre; }
    static RvButton& post(RavolaFrame& f) { return *f.buttPost; }
    static RvButton& close(RavolaFrame& f) { return *f.buttClose; }
    static RvButton& help(RavolaFrame& f) { return *f.buttHelp; }
};

namespace {

namespace fs = std::filesystem;
using P = RavolaFrameProbe;

const std::u16string kReady = u"Kész.";

// Presses Enter (OK) in the next modal dialog as soon as it shows; gives up
// when `context` goes away.
void confirmNextDialog(QObject* context) {
    QTimer::singleShot(10, context, [context] {
        if (Dialog* d = Dialog::activeModal()) {
            QTest::keyClick(QtPeerCore::widgetOf(*d), Qt::Key_Return);
        } else {
            confirmNextDialog(context);
        }
    });
}

// A fresh working directory with the pictures and, if given, a ravola.ini;
// the window is built and shown there.
class MainWindow : public PicturesDirectory {
protected:
    // Notices are recorded instead of waiting in a modal box for a click.
    void SetUp() override {
        PicturesDirectory::SetUp();
        previousShower = NoticeBox::replaceShower(
            [this](const std::u16string& title, const std::u16string& text) {
                notices.push_back(Utf8::encode(title) + " | " + Utf8::encode(text));
            });
    }
    void TearDown() override {
        frame.reset();
        QApplication::processEvents(); // a notice still due
        // A test that left through the exit button or the close box asked
        // the application to quit.
        forgetAskedExit();
        NoticeBox::replaceShower(previousShower);
        PicturesDirectory::TearDown();
    }
    void writePrefs(const std::string& bytes) {
        std::ofstream(dir / "ravola.ini", std::ios::binary) << bytes;
    }
    RavolaFrame& open() {
        frame = std::make_unique<RavolaFrame>();
        frame->reshape(30, 30, frame->width(), frame->height());
        frame->show();
        QApplication::processEvents();
        return *frame;
    }
    // The pointer at the centre of a control.
    void hover(Component& c) {
        const Rect b = c.bounds();
        QTest::mouseMove(QtPeerCore::widgetOf(*frame)->windowHandle(), centre(b));
    }
    void click(Component& c) {
        QWindow* w = QtPeerCore::widgetOf(*frame)->windowHandle();
        const QPoint at = centre(c.bounds());
        QTest::mouseMove(w, at);
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    }
    // Puts the line in the input field and presses Enter there.
    void type(const std::u16string& text) {
        ChatText& field = P::textField(*frame);
        field.setText(text);
        QTest::keyClick(QtPeerCore::widgetOf(field), Qt::Key_Return);
    }
    static QPoint centre(const Rect& b) {
        return QPoint(b.x + b.width / 2 - Window::windowInsets.left,
                      b.y + b.height / 2 - Window::windowInsets.top);
    }

    std::unique_ptr<RavolaFrame> frame;
    std::vector<std::string> notices;
    NoticeBox::Shower previousShower;
};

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
    const QSize client = QtPeerCore::widgetOf(f)->size();
    EXPECT_EQ(client, QSize(3 * cw + 2 * pw + L + 6, th + 2 * bh + T + 7));
    EXPECT_LE(row2 + g + bh + sh - T, client.height());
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
        {&P::rend(f, 2), RvRender::mainRender(RavolaFrame::STATTEXT[8], 2, RavolaFrame::STATCOLOR)},
        {&P::textField(f), kReady}, // leaving a button
    };
    for (const Case& c : cases) {
        hover(*c.over);
        EXPECT_EQ(Utf8::encode(P::status(f).getText()), Utf8::encode(c.text));
    }
}

TEST_F(MainWindow, MethodButtonsActAsARadioGroupAndReturnTheFocus) {
    RavolaFrame& f = open();
    QtPeerCore::widgetOf(f)->activateWindow();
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
    QWindow* w = QtPeerCore::widgetOf(f)->windowHandle();
    const QPoint help = centre(P::help(f).bounds());
    QTest::mouseMove(w, help);
    QTest::mousePress(w, Qt::LeftButton, {}, help);
    QTest::mouseMove(w, centre(P::textField(f).bounds()));
    QTest::mouseRelease(w, Qt::LeftButton, {}, centre(P::textField(f).bounds()));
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
    };
    const Case cases[] = {
        // The prefix's "/me " shows with a short line, not with a longer one.
        {u"hi", u"/me $00FFFF$hi" + suffix, u"/me $00FFFF$hi" + suffix},
        {u"  héllo  ", u"/me $00FFFF$héllo" + suffix, u"$00FFFF$héllo" + suffix},
        {u"/me waves", u"/me /me $00FFFF$waves" + suffix, u"/me $00FFFF$waves" + suffix},
    };
    for (const Case& c : cases) {
        type(c.typed);
        EXPECT_EQ(Utf8::encode(Toolkit::getClipboardText()), Utf8::encode(c.clipboard));
        EXPECT_EQ(Utf8::encode(P::status(f).getText()), Utf8::encode(c.preview));
        EXPECT_EQ(P::textField(f).getText(), u"");
    }
    // Only spaces: nothing changes, the line stays in the field.
    type(u"   ");
    EXPECT_EQ(Utf8::encode(Toolkit::getClipboardText()), Utf8::encode(cases[2].clipboard));
    EXPECT_EQ(P::textField(f).getText(), u"   ");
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
         }},
        // Nobody writes into the pipe: it reads as empty at once, and the
        // save leaves it.
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo((dir / "ravola.ini").c_str(), 0600), 0); }, true,
         u"", 3, true, "not replacing ravola.ini: it is not a regular file (it is a named pipe)",
         [&] { EXPECT_EQ(fs::symlink_status(dir / "ravola.ini").type(), fs::file_type::fifo); }},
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
        EXPECT_EQ(notices.size(), c.read ? 0u : 1u);
        EXPECT_EQ(P::settings(f).prefix, c.prefix);
        notices.clear();

        click(P::rend(f, c.method));
        ::testing::internal::CaptureStderr();
        if (c.exitButton) {
            click(P::close(f));
        } else {
            QtPeerCore::widgetOf(f)->close(); // the close box
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(QtPeerCore::widgetOf(f)->isVisible());
        if (c.refused != nullptr) {
            // Said on standard error and in a notice, shown (and closed)
            // before the click returned: before the program ends.
            EXPECT_EQ(said,
                      std::string("ravola: the settings were not saved: ") + c.refused + "\n");
            EXPECT_EQ(notices, std::vector<std::string>{
                                   std::string("Lombány v2.0b6 | A beállításokat nem sikerült "
                                               "menteni.\n\n") +
                                   c.refused});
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
    // The window says it too, once it shows.
    EXPECT_EQ(notices, std::vector<std::string>{
                           "Lombány v2.0b6 | A beállításokat nem sikerült beolvasni, ezért a "
                           "program az alapbeállításokkal indul.\n\ncannot read ravola.ini: it "
                           "is larger than 1024 KiB"});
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
                          "/home/u/.local/share/ravola is not a folder");
    EXPECT_TRUE(notices.empty()); // once the window has been drawn
    QApplication::processEvents();
    EXPECT_EQ(notices, std::vector<std::string>{
                           "Lombány v2.0b6 | A beállítások mappáját nem sikerült létrehozni, "
                           "ezért a beállítások most nem menthetők.\n\ncannot make "
                           "/home/u/.local/share/ravola: /home/u/.local/share/ravola is not a "
                           "folder"});
    click(P::rend(f, 3));
    ::testing::internal::CaptureStderr();
    click(P::close(f));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(QtPeerCore::widgetOf(f)->isVisible());
    EXPECT_FALSE(fs::exists(dir / "ravola.ini"));
    EXPECT_EQ(said, "ravola: the settings were not saved: there is no folder for them (cannot "
                    "make /home/u/.local/share/ravola: /home/u/.local/share/ravola is not a "
                    "folder)\n");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].rfind("Lombány v2.0b6 | A beállításokat nem sikerült menteni.\n\nthere "
                               "is no folder for them (cannot make",
                               0),
              0u)
        << notices[1];
}

TEST_F(MainWindow, ClosingTheEditorRerendersOnlyTheTextItEdited) {
    // Method 5 gives fresh random shades on every rendering.
    writePrefs("PreM\xC3\xB3"
               "dszer=5\nPostM\xC3\xB3"
               "dszer=5\nPrefix=abcdefgh\nPostfix=ijklmnop\n");
    RavolaFrame& f = open();
    const std::u16string suffix = P::postText(f);
    confirmNextDialog(QtPeerCore::widgetOf(f));
    click(P::pre(f));
    EXPECT_EQ(P::settings(f).prefix, u"abcdefgh");
    EXPECT_EQ(P::postText(f), suffix);

    const std::u16string prefix = P::preText(f);
    confirmNextDialog(QtPeerCore::widgetOf(f));
    click(P::post(f));
    EXPECT_EQ(P::settings(f).postfix, u"ijklmnop");
    EXPECT_EQ(P::preText(f), prefix);
}

TEST_F(MainWindow, AtRestTheStatusLineAndColourButtonsShowTheirColours) {
    RavolaFrame& f = open();
    const QImage shot = QtPeerCore::widgetOf(f)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto at = [&](const Rect& b, int dx, int dy) {
        const QColor c = shot.pixelColor(b.x - 4 + dx, b.y - 23 + dy);
        return Color(c.red(), c.green(), c.blue());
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
        QTest::keyClick(QtPeerCore::widgetOf(chooser), Qt::Key_Return); // OK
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
        QTest::keyClick(QtPeerCore::widgetOf(d), Qt::Key_Return); // OK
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
        QTest::keyClick(QtPeerCore::widgetOf(d), Qt::Key_Return); // OK
    });
    sendUp(f, P::pre(f));
    EXPECT_EQ(P::settings(f).prefix, u"");
    EXPECT_EQ(P::preText(f), u"");
    EXPECT_EQ(hoverText(), RavolaFrame::STATTEXT[3] + u" - Az előtag jelenleg: Nincs.");
}

// Keyboard and screen-reader use.

// Closes the next modal dialog once it shows, keeping its title.
void closeWhenShown(QObject* context, std::u16string& title) {
    QTimer::singleShot(10, context, [context, &title] {
        if (Dialog* d = Dialog::activeModal()) {
            title = d->getTitle();
            d->dispose();
        } else {
            closeWhenShown(context, title);
        }
    });
}

void closeNextDialog(QObject* context, std::u16string& title) {
    forgetAskedExit();
    title.clear();
    closeWhenShown(context, title);
}

// Tab (or Shift+Tab) where the focus is; returns the widget that has it then.
QWidget* tab(bool forward = true) {
    QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                    forward ? Qt::NoModifier : Qt::ShiftModifier);
    return QApplication::focusWidget();
}

TEST_F(MainWindow, AScreenReaderFindsEveryControlByRoleAndName) {
    RavolaFrame& f = open();
    struct Case {
        const Component* control;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {&f, QAccessible::Window, "Lombány v2.0b6"},
        {&P::textField(f), QAccessible::EditableText, "Szöveg"},
        {&P::col(f, 1), QAccessible::Button, "Szín1"},
        {&P::col(f, 2), QAccessible::Button, "Szín2"},
        {&P::col(f, 3), QAccessible::Button, "Szín3"},
        {&P::pre(f), QAccessible::Button, "Előtag"},
        {&P::post(f), QAccessible::Button, "Utótag"},
        {&P::close(f), QAccessible::Button, "Kilépés"},
        {&P::help(f), QAccessible::Button, "Súgó"},
        {&P::status(f), QAccessible::StaticText, "Kész."},
        {&P::rend(f, 1), QAccessible::RadioButton, "Színezés a kezdőszínnel (Szín1)."},
        {&P::rend(f, 2), QAccessible::RadioButton, "Az első színből színátmenet a másodikba."},
        {&P::rend(f, 3), QAccessible::RadioButton,
         "Az első színből színátmenet a másodikba, majd vissza."},
        {&P::rend(f, 4), QAccessible::RadioButton,
         "Az első színből átmenet a másodikba, majd a harmadikba."},
        {&P::rend(f, 5), QAccessible::RadioButton,
         "Véletlenszerű színezés az első színre (Szín1) alapozva."},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* a = accessible(*c.control);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->role(), c.role) << c.name;
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), c.name);
        if (c.role == QAccessible::Button || c.role == QAccessible::RadioButton) {
            EXPECT_TRUE(a->state().focusable) << c.name;
            EXPECT_TRUE(a->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()))
                << c.name;
        }
    }
    // Hover texts describe the text buttons; a colour button tells its colour.
    EXPECT_EQ(accessibleDescription(P::close(f)).toStdString(), "Bezárja a Színezés ablakot.");
    EXPECT_EQ(accessibleDescription(P::col(f, 1)).toStdString(),
              "A kezdőszínt választja ki. #00FFFF");
    // The status line is no stop of the Tab order.
    EXPECT_FALSE(accessible(P::status(f))->state().focusable);
    // The window holds them all, in the order they were added.
    QAccessibleInterface* window = accessible(f);
    ASSERT_EQ(window->childCount(), 14);
    EXPECT_EQ(window->child(0)->object(), QtPeerCore::widgetOf(P::textField(f)));
    EXPECT_EQ(window->child(13)->object(), QtPeerCore::widgetOf(P::rend(f, 5)));
}

TEST_F(MainWindow, ExactlyOneMethodButtonIsCheckedAndTheCheckFollowsTheSelection) {
    RavolaFrame& f = open();
    AccessibilityEvents events;
    auto checked = [&] {
        std::vector<int> on;
        for (int k = 1; k <= 5; ++k) {
            const QAccessible::State s = accessible(P::rend(f, k))->state();
            EXPECT_TRUE(s.checkable) << k;
            if (s.checked) {
                on.push_back(k);
            }
        }
        return on;
    };
    EXPECT_EQ(checked(), std::vector<int>{1});
    click(P::rend(f, 4)); // the mouse
    EXPECT_EQ(checked(), std::vector<int>{4});
    accessible(P::rend(f, 2))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction()); // a screen reader's press
    EXPECT_EQ(checked(), std::vector<int>{2});
    EXPECT_EQ(P::rendMode(f), 2);
    // Each change of the check is told to the screen reader.
    EXPECT_EQ(events.about(P::rend(f, 4), QAccessible::StateChanged).size(), 2u);
    EXPECT_EQ(events.about(P::rend(f, 2), QAccessible::StateChanged).size(), 1u);
}

TEST_F(MainWindow, TheStatusLineTellsWhatItShowsWithoutColourCodes) {
    writePrefs("Postfix=!\n");
    RavolaFrame& f = open();
    QAccessibleInterface* status = accessible(P::status(f));
    ASSERT_NE(status->textInterface(), nullptr);
    EXPECT_EQ(status->textInterface()->text(0, -1).toStdString(), "Kész.");
    AccessibilityEvents events;
    type(u"szia");
    // The preview is "$00FFFF$szia$FF00FF$!": the screen reader gets the line.
    EXPECT_EQ(Utf8::encode(P::status(f).getText()), "$00FFFF$szia$FF00FF$!");
    EXPECT_EQ(status->text(QAccessible::Name).toStdString(), "szia!");
    EXPECT_EQ(status->textInterface()->text(0, -1).toStdString(), "szia!");
    EXPECT_EQ(events.about(P::status(f), QAccessible::NameChanged).size(), 1u);
    const auto updates = events.about(P::status(f), QAccessible::TextUpdated);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].text.toStdString(), "szia!");
    // Hovering a colour button shows its text with the colour, as shown.
    hover(P::col(f, 2));
    EXPECT_EQ(status->text(QAccessible::Name).toStdString(),
              "A második színt választja ki. - A Szín2 jelenleg: $FFFF00$");
}

TEST_F(MainWindow, TabReachesEveryButtonInTheOrderAddedSkippingTheStatusLine) {
    RavolaFrame& f = open();
    QtPeerCore::widgetOf(f)->activateWindow();
    P::textField(f).requestFocus();
    ASSERT_TRUE(P::textField(f).hasFocus());
    const Component* order[] = {&P::col(f, 1),   &P::col(f, 2),  &P::col(f, 3),  &P::pre(f),
                                &P::post(f),     &P::close(f),   &P::help(f),    &P::rend(f, 1),
                                &P::rend(f, 2),  &P::rend(f, 3), &P::rend(f, 4), &P::rend(f, 5),
                                &P::textField(f)};
    int n = 0;
    for (const Component* c : order) {
        EXPECT_EQ(tab(), QtPeerCore::widgetOf(*c)) << "Tab " << ++n;
    }
    EXPECT_EQ(tab(false), QtPeerCore::widgetOf(P::rend(f, 5)));
    EXPECT_EQ(tab(false), QtPeerCore::widgetOf(P::rend(f, 4)));
}

TEST_F(MainWindow, SpaceAndEnterOnAFocusedButtonDoWhatAClickDoes) {
    RavolaFrame& f = open();
    QtPeerCore::widgetOf(f)->activateWindow();
    // Space on a method button selects the method (and, as a click does,
    // gives the input line the focus).
    P::rend(f, 3).requestFocus();
    QTest::keyClick(QtPeerCore::widgetOf(P::rend(f, 3)), Qt::Key_Space);
    EXPECT_EQ(P::rendMode(f), 3);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(P::rend(f, k).getState(), k == 3) << k;
    }
    // Space and Enter on the help button open the help.
    for (auto key : {Qt::Key_Space, Qt::Key_Return}) {
        P::help(f).requestFocus();
        std::u16string title;
        closeNextDialog(QtPeerCore::widgetOf(f), title);
        QTest::keyClick(QtPeerCore::widgetOf(P::help(f)), key);
        EXPECT_EQ(Utf8::encode(title), "Súgó -- Lombány v2.0b6") << key;
        EXPECT_FALSE(P::help(f).getState()) << "the button is up again";
    }
}

TEST_F(MainWindow, F1OpensTheHelpWhereverTheFocusIs) {
    RavolaFrame& f = open();
    QtPeerCore::widgetOf(f)->activateWindow();
    for (Component* at :
         {static_cast<Component*>(&P::textField(f)), static_cast<Component*>(&P::col(f, 2))}) {
        at->requestFocus();
        std::u16string title;
        closeNextDialog(QtPeerCore::widgetOf(f), title);
        QTest::keyClick(QtPeerCore::widgetOf(*at), Qt::Key_F1);
        EXPECT_EQ(Utf8::encode(title), "Súgó -- Lombány v2.0b6");
    }
    EXPECT_EQ(P::rendMode(f), 1);
}

TEST_F(MainWindow, AFocusedButtonDrawsAFocusMark) {
    RavolaFrame& f = open();
    QtPeerCore::widgetOf(f)->activateWindow();
    for (Component* b :
         {static_cast<Component*>(&P::close(f)), static_cast<Component*>(&P::rend(f, 2))}) {
        const int h = b->height();
        auto ring = [&] {
            const QImage shot = QtPeerCore::widgetOf(*b)->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return shot.pixelColor(2, h / 2);
        };
        EXPECT_NE(ring(), QColor(Qt::black));
        b->requestFocus();
        QApplication::processEvents();
        EXPECT_EQ(ring(), QColor(Qt::black));
        P::textField(f).requestFocus();
        QApplication::processEvents();
        EXPECT_NE(ring(), QColor(Qt::black));
    }
}

} // namespace
