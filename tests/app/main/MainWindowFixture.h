#pragma once

#include "Announcer.h"
#include "ChatLabel.h"
#include "ChatText.h"
#include "ChooseColor.h"
#include "DialogTestSupport.h"
#include "MethodButtons.h"
#include "NoticeBox.h"
#include "PicturesDirectory.h"
#include "RavolaFrame.h"
#include "RvButton.h"
#include "ToolkitDriver.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Read access to the window's private state and controls.
struct RavolaFrameProbe {
    static const RavolaSettings& settings(const RavolaFrame& f) { return f.settings; }
    static std::int32_t rendMode(const RavolaFrame& f) { return f.settings.rendMode; }
    static const ChooseColor* chooseColor(const RavolaFrame& f) { return f.chooseColor; }
    static const std::u16string& preText(const RavolaFrame& f) { return f.preText; }
    static const std::u16string& postText(const RavolaFrame& f) { return f.postText; }
    static ChatText& textField(RavolaFrame& f) { return *f.textField; }
    static ChatLabel& status(RavolaFrame& f) { return *f.labelStatus; }
    static Announcer& spoken(RavolaFrame& f) { return *f.spoken; }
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

using P = RavolaFrameProbe;

inline const std::u16string kReady = u"Kész.";

// A notice as the recorder saw it: the window it was shown over, and its
// words as UTF-8.
struct SeenNotice {
    const Window* owner;
    std::string title;
    std::string text;
    std::string detail;
};

// A fresh working directory with the pictures and, if given, a ravola.ini;
// the window is built and shown there.
class MainWindow : public PicturesDirectory {
protected:
    // Notices are recorded instead of waiting in a modal box for a click.
    void SetUp() override {
        PicturesDirectory::SetUp();
        previousShower =
            NoticeBox::replaceShower([this](Window* owner, const NoticeBox::Notice& notice) {
                notices.push_back({owner, Utf8::encode(notice.title), Utf8::encode(notice.text),
                                   Utf8::encode(notice.detail)});
            });
    }
    void TearDown() override {
        frame.reset();
        drive().settle(); // a notice still due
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
        drive().settle();
        return *frame;
    }
    // The pointer at the centre of a control.
    void hover(Component& c) { drive().mouseMove(*frame, ToolkitDriver::centreOf(c)); }
    void click(Component& c) {
        const Point at = ToolkitDriver::centreOf(c);
        drive().mouseMove(*frame, at);
        drive().mousePress(*frame, at);
        drive().mouseRelease(*frame, at);
    }
    // Puts the line in the input field and presses Enter there.
    void type(const std::u16string& text) {
        ChatText& field = RavolaFrameProbe::textField(*frame);
        field.setText(text);
        drive().key(field, Event::ENTER);
    }

    std::unique_ptr<RavolaFrame> frame;
    std::vector<SeenNotice> notices;
    NoticeBox::Shower previousShower;
};
