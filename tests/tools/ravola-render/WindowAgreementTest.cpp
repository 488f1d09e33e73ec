// The window and ravola-render compose a chat line the same way: one table of
// states and lines goes through the window's Enter path (the real main window
// on the backend the tests run on) and through ravola-render's command (a line of
// standard input, and the same line given as words), and the bytes must be
// the same. Method 5 draws its shades from one seed on both sides.
#include "RavolaFrame.h"

#include "ChatComposer.h"
#include "ChatText.h"
#include "PicturesDirectory.h"
#include "PreferencesFile.h"
#include "RavolaSettings.h"
#include "RenderCommand.h"
#include "Toolkit.h"
#include "ToolkitDriver.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// What the test sets inside the window: the seed of method 5 and the input line.
struct RavolaFrameProbe {
    static void seed(RavolaFrame& f, std::uint64_t seed) {
        f.shades.seed = seed;
        f.renderAffixes(); // the prefix and suffix drawn from the seed as well
    }
    static ChatText& textField(RavolaFrame& f) { return *f.textField; }
};

namespace {

constexpr std::uint64_t kSeed = 20261213;
const std::u16string kUnchanged = u"(the clipboard as it was)";

struct State {
    const char* what;
    std::u16string prefix;
    std::int32_t preRendMode;
    std::u16string postfix;
    std::int32_t postRendMode;
};

// A line of `units` characters: words of accented letters.
std::u16string longLine(std::size_t units, const std::u16string& start = u"") {
    std::u16string text = start;
    const std::u16string word = u"árvíztűrő tükörfúrógép ";
    while (text.size() < units) {
        text += word;
    }
    text.resize(units);
    return text;
}

class WindowAgreement : public PicturesDirectory {
protected:
    void TearDown() override {
        frame.reset();
        PicturesDirectory::TearDown();
    }

    // What Enter in a window started with `settings` puts on the clipboard
    // for each line; kUnchanged when it puts nothing there.
    std::vector<std::string> throughTheWindow(const RavolaSettings& settings,
                                              const std::vector<std::u16string>& lines) {
        frame.reset();
        std::ofstream(PreferencesFile::FILENAME, std::ios::binary)
            << PreferencesFile::serialize(settings);
        frame = std::make_unique<RavolaFrame>();
        frame->show();
        drive().settle();
        RavolaFrameProbe::seed(*frame, kSeed);
        std::vector<std::string> results;
        for (const std::u16string& line : lines) {
            EXPECT_TRUE(Toolkit::setClipboardText(kUnchanged));
            ChatText& field = RavolaFrameProbe::textField(*frame);
            field.setText(line);
            drive().key(field, Event::ENTER);
            const std::u16string copied = Toolkit::getClipboardText();
            results.push_back(copied == kUnchanged ? "" : Utf8::encode(copied));
        }
        return results;
    }

    // What ravola-render prints for a line read from standard input (as the
    // first line of a stream: the shades of the window's every line), and
    // for the line given as its one word, without the line end.
    static std::string throughTheStream(const std::u16string& line) {
        return withoutEnd(render({}, Utf8::encode(line) + "\n"));
    }
    static std::string throughTheWords(const std::u16string& line) {
        return withoutEnd(render({"--", Utf8::encode(line)}, ""));
    }

    static std::string withoutEnd(std::string out) {
        EXPECT_TRUE(out.ends_with('\n'));
        if (!out.empty()) {
            out.pop_back();
        }
        return out;
    }

    static std::string render(std::vector<std::string> args, const std::string& input) {
        args.insert(args.begin(),
                    {"--prefs", PreferencesFile::FILENAME, "--seed", std::to_string(kSeed)});
        std::istringstream in(input);
        std::ostringstream out, err;
        EXPECT_EQ(RenderCommand::run(args, in, out, err), 0) << err.str();
        return out.str();
    }

    std::unique_ptr<RavolaFrame> frame;
};

TEST_F(WindowAgreement, TheWindowAndTheRendererComposeTheSameBytes) {
    const State states[] = {
        {"no prefix or suffix", u"", 1, u"", 1},
        {"a /me prefix and a suffix", u"/me ", 2, u"!", 4},
        {"a /me prefix with text, method 5 around", u"/me x", 5, u"~~", 5},
        {"a prefix without /me, a suffix with it", u"<< ", 3, u"/me s", 2},
        {"a prefix over the budget", longLine(400), 2, u"", 1},
    };
    const std::vector<std::u16string> lines = {
        u"hello",
        u"  /me waves\t",
        u"/me",
        u"/me ",
        u"/me  x",
        u"/me ab",
        u"/Me x",
        u"   ",
        u"\t \t",
        u"a",
        u"ab",
        u"x$y $ z",
        u"-7 --method",
        longLine(300),
        longLine(3000, u"/me "),
        longLine(12000) + u"  ",
    };
    for (const State& state : states) {
        for (std::int32_t method = 0; method <= 5; ++method) {
            SCOPED_TRACE(std::string(state.what) + ", method " + std::to_string(method));
            RavolaSettings settings;
            settings.color[0] = Color(255, 0, 0);
            settings.color[1] = Color(0, 0, 255);
            settings.color[2] = Color(0, 255, 0);
            settings.rendMode = method;
            settings.prefix = state.prefix;
            settings.preRendMode = state.preRendMode;
            settings.postfix = state.postfix;
            settings.postRendMode = state.postRendMode;
            const std::vector<std::string> window = throughTheWindow(settings, lines);
            for (std::size_t k = 0; k < lines.size(); ++k) {
                SCOPED_TRACE("line " + std::to_string(k) + ": " +
                             Utf8::encode(lines[k]).substr(0, 40));
                EXPECT_EQ(window[k], throughTheStream(lines[k]));
                EXPECT_EQ(window[k], throughTheWords(lines[k]));
            }
        }
    }
}

} // namespace
