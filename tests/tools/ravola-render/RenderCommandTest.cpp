#include "RenderCommand.h"

#include "AnsiText.h"
#include "PreferencesFile.h"
#include "RvRender.h"
#include "ScratchFolder.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result run(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RenderCommand::run(args, in, out, err);
    return {status, out.str(), err.str()};
}

// With no preferences: colours cyan, yellow, magenta; prefix white to yellow,
// suffix magenta to white; all methods 1.
TEST(RenderCommand, PrintsTheClipboardTextOfTheLine) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string out;
    };
    const std::vector<Case> cases = {
        {{"--no-prefs", "hello"}, "", "$00FFFF$hello\n"},
        {{"--no-prefs", "hello", "world"}, "", "$00FFFF$hello world\n"},
        {{"--no-prefs", "--method", "2", "--colors", "red,blue", "abc"},
         "",
         "$FF0000$a$80007F$b$0100FE$c\n"},
        {{"--no-prefs", "--method=3", "--colors=red,blue", "--", "abcd"},
         "",
         "$FF0000$a$0000FF$b$7F0080$c$FF0000$d\n"},
        {{"--no-prefs", "--", "--method"}, "", "$00FFFF$--method\n"},
        {{"--no-prefs", "--colors", "DEFAULT,DEFAULT,green", "--method", "4", "abc"},
         "",
         "$00FFFF$a$FFFF00$b$00FF00$c\n"},
        // The options set the state; how a line is composed with it is
        // checked against the window in WindowAgreementTest.
        {{"--no-prefs", "--prefix", "/me x", "--prefix-method", "2", "--prefix-colors", "red,blue",
          "--suffix=!", "hi"},
         "",
         "/me $FF0000$x$00FFFF$hi$FF00FF$!\n"},
        // Colours: names in any case, RRGGBB and #RRGGBB.
        {{"--no-prefs", "--method", "4", "--colors", "Red,#00ff80,0000FF", "abc"},
         "",
         "$FF0000$a$00FF80$b$0000FF$c\n"},
        // An empty value after "=" is the empty text.
        {{"--no-prefs", "--prefix", "P", "--prefix=", "x"}, "", "$00FFFF$x\n"},
        {{"--no-prefs", "--method", "-7", "xy"}, "", "$00FFFF$xy\n"},
        {{"--no-prefs", "--method", "0", "a$b"}, "", "a$b\n"},
        // Lines from standard input; blank ones give an empty line.
        {{"--no-prefs"}, "one\r\n  \ntwo", "$00FFFF$one\n\n$00FFFF$two\n"},
        {{"--no-prefs"}, "", ""},
        // --raw: no trimming, no "/me " rule, no prefix or suffix.
        {{"--no-prefs", "--raw", "--prefix", "P"}, " /me x \n", "$00FFFF$ /me x \n"},
        {{"--no-prefs", "--raw"}, "\n", "\n"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) {
            joined += a + " ";
        }
        SCOPED_TRACE(joined);
        const Result r = run(c.args, c.input);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST(RenderCommand, AnsiShowsTheColoursAsTheLabelDraws) {
    const Result r = run({"--no-prefs", "--ansi", "--method", "2", "--colors", "red,blue", "a b"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\x1b[38;2;255;0;0ma \x1b[38;2;1;0;254mb\x1b[0m\n");

    const Result view = run({"--view"}, "x$red$y$ $z$$\x1b[2J\n");
    EXPECT_EQ(view.out, "x\x1b[38;2;255;0;0my\x1b[39mz$\xEF\xBF\xBD[2J\x1b[0m\n");
}

// Part by part, cut anywhere, the terminal form is that of the whole string.
TEST(RenderCommand, AnsiPartsGiveTheWholeForm) {
    const std::u16string text = u"a$red$b\u00E1c$$d$ $e\U0001F642$FF8000$\x01f$$$00ff00$gh$blue";
    std::string whole(AnsiText::room(text.size()), '\0');
    whole.resize(static_cast<std::size_t>(AnsiText::writeTo(text, whole.data()) - whole.data()));
    for (std::size_t step = 1; step <= text.size(); ++step) {
        AnsiText parts;
        std::string out;
        for (std::size_t at = 0; at < text.size(); at += step) {
            parts.appendPart(std::u16string_view(text).substr(at, step), false, out);
        }
        parts.appendPart(u"", true, out);
        EXPECT_EQ(out, whole) << step;
    }
}

TEST(RenderCommand, StatsGoToStandardError) {
    const Result r = run({"--no-prefs", "--stats", "--method", "2", "--prefix", "p"},
                         std::string(120, 'a') + "\n\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "1008 bytes; dropped: prefix 0, line 9, suffix 0\n"
                     "0 bytes; dropped: prefix 0, line 0, suffix 0\n"
                     "total of 2 lines: 1008 bytes; dropped: prefix 0, line 9, suffix 0\n");
    // A text given as words is one line: no total.
    const Result words = run({"--no-prefs", "--stats", "abc"});
    EXPECT_EQ(words.err, "11 bytes; dropped: prefix 0, line 0, suffix 0\n");
}

TEST(RenderCommand, PrintPrefsGivesTheResolvedState) {
    const Result r = run({"--no-prefs", "--print-prefs", "--method", "9", "--colors", ",", "x"});
    EXPECT_EQ(r.status, 2); // an empty colour is no colour

    const Result ok = run({"--no-prefs", "--print-prefs", "--method", "-9", "--colors", "#00000f",
                           "--suffix-colors", "DEFAULT,black", "--prefix", "a=b"});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "[Lomb\xC3\xA1ny]\n"
                      "Sz\xC3\xADn1=00000F\nSz\xC3\xADn2=FFFF00\nSz\xC3\xADn3=FF00FF\n"
                      "Sz\xC3\xADn4=FFFFFF\nSz\xC3\xADn5=FFFF00\nSz\xC3\xADn6=FF00FF\n"
                      "Sz\xC3\xADn7=000000\n"
                      "M\xC3\xB3"
                      "dszer=-9\nPreM\xC3\xB3"
                      "dszer=1\nPostM\xC3\xB3"
                      "dszer=1\n"
                      "Prefix=a=b\nPostfix=\n");
}

TEST(RenderCommand, ErrorsExitWithTwoAndOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "", "unknown option --bogus; see ravola-render --help"},
        {{"a", "--bogus=1"}, "", "unknown option --bogus;"},
        {{"--method"}, "", "option --method needs a value; see ravola-render --help"},
        {{"--method", "2x", "a"}, "", "unreadable method"},
        {{"--method", "+2", "a"}, "", "unreadable method"},
        {{"--method", "99999999999", "a"}, "", "unreadable method"},
        {{"--colors", "red,nocolour"}, "", "unreadable colour for --colors: 'nocolour'"},
        // A hexadecimal colour has six digits: FF80 is not read as 00FF80.
        {{"--colors", "FF80", "a"}, "", "unreadable colour for --colors: 'FF80' (a hexadecimal"},
        {{"--suffix-colors", "#FF80000", "a"}, "", "'#FF80000' (a hexadecimal colour has six"},
        {{"--prefix-colors", "-1", "a"}, "", "unreadable colour for --prefix-colors: '-1'"},
        {{"--colors", "#red", "a"}, "", "unreadable colour for --colors: '#red'"},
        {{"--colors", "red,green,blue,red"}, "", "at most 3 colours"},
        {{"--prefix-colors", "red,green,blue"}, "", "at most 2 colours"},
        {{"--raw=yes"}, "", "option --raw takes no value"},
        {{"--prefs", "/nonexistent/ravola.ini", "a"}, "", "cannot read the preferences file"},
        {{"--no-prefs"}, "ok\nSz\xEDn\n", "line 2 of the input is not valid UTF-8"},
        {{"--no-prefs", "Sz\xEDn"}, "", "the text is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Result r = run(c.args, c.input);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("ravola-render: "), 0u);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
}

// A flag takes no value, not even an empty one: "--raw=" is no flag plus an
// empty word of text, which would ignore standard input.
TEST(RenderCommand, FlagsWithAnEqualsSignAreUsageErrors) {
    for (const char* flag : {"--raw", "--fit", "--stats", "--ansi", "--view", "--no-prefs",
                             "--print-prefs", "--help", "-h", "--version"}) {
        for (const char* value : {"", "1", "true", "yes"}) {
            const std::string arg = std::string(flag) + "=" + value;
            SCOPED_TRACE(arg);
            const Result r = run({"--no-prefs", arg}, "a line\n");
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "ravola-render: option " + std::string(flag) +
                                 " takes no value; see ravola-render --help\n");
        }
    }
    // After "--" it is text; an option that takes a value may be given it empty.
    EXPECT_EQ(run({"--no-prefs", "--", "--raw="}).out, "$00FFFF$--raw=\n");
    EXPECT_EQ(run({"--no-prefs", "--prefix="}, "x\n").out, "$00FFFF$x\n");
}

// A bad value is shown cut short, whole characters only: a huge argument
// gives a message of a line, not of the argument's size.
TEST(RenderCommand, LongBadValuesAreCutInMessages) {
    const std::string huge(131072, 'x');
    std::string accented = "1";
    while (accented.size() < 131072) {
        accented += "\xC3\xA9";
    }
    struct Case {
        std::vector<std::string> args;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {{"--method", huge}, "unreadable method for --method: '" + huge.substr(0, 60) + "...'"},
        {{"--seed", huge}, "unreadable seed for --seed: '" + huge.substr(0, 60) + "...'"},
        {{"--colors", "red," + huge}, "for --colors: '" + huge.substr(0, 60) + "...'"},
        {{"--prefix-colors", std::string(100000, '1')},
         "for --prefix-colors: '" + std::string(60, '1') + "...'"},
        {{"--" + huge}, "unknown option --" + huge.substr(0, 58) + "..."},
        {{"--" + huge + "=1"}, "unknown option --" + huge.substr(0, 58) + "..."},
        // 59 bytes: the 60th is the start of a character.
        {{"--suffix-method", accented}, "'" + accented.substr(0, 59) + "...'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.substr(0, 40));
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 250u);
        EXPECT_TRUE(Utf8::decode(r.err).has_value());
    }
}

// A prefix or suffix stays on one line as in the window: each line break
// becomes a space.
TEST(RenderCommand, LineBreaksInPrefixAndSuffixBecomeSpaces) {
    for (const char* lineBreak :
         {"\n", "\r", "\r\n", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(lineBreak)));
        const std::string text = std::string("a") + lineBreak + "b";
        const Result prefs =
            run({"--no-prefs", "--print-prefs", "--prefix", text, "--suffix=" + text});
        EXPECT_EQ(prefs.status, 0) << prefs.err;
        EXPECT_NE(prefs.out.find("\nPrefix=a b\nPostfix=a b\n"), std::string::npos) << prefs.out;
        const Result line = run({"--no-prefs", "--prefix", text, "--suffix", text, "x"});
        EXPECT_EQ(line.status, 0) << line.err;
        EXPECT_EQ(line.out, "$FFFFFF$a b$00FFFF$x$FF00FF$a b\n");
    }
}

// --help and --version win wherever they stand, over any other problem.
TEST(RenderCommand, HelpAndVersionWinWhereverTheyStand) {
    RenderCommand::Setup setup;
    setup.version = "1.2.3";
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--version"},
                                               {"x", "--version"},
                                               {"--bogus", "--method", "x", "--version"},
                                               {"--version", "--method"}}) {
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(RenderCommand::run(args, in, out, err, setup), 0);
        EXPECT_EQ(out.str(), "ravola-render 1.2.3\n");
        EXPECT_EQ(err.str(), "");
    }
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"-h"},
                                               {"--help"},
                                               {"x", "--colors=FF80", "--help"},
                                               {"--bogus", "-h"},
                                               {"--help", "--raw=yes", "--method"},
                                               {"--raw=", "--help"}}) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("Usage: ravola-render", 0), 0u);
        // It names the settings file this copy reads.
        EXPECT_NE(r.out.find("This copy reads: ./ravola.ini\n"), std::string::npos);
    }
    // After "--" they are text.
    EXPECT_EQ(run({"--no-prefs", "--", "--help"}).out, "$00FFFF$--help\n");
}

// The settings file of the setup (the user's folder of an installed copy) is
// read unless --prefs or --no-prefs says otherwise; an installed copy that
// finds no user's folder says so.
TEST(RenderCommand, ReadsTheSettingsFileOfTheSetup) {
    const ScratchFolder scratch("ravola-render-setup");
    const auto file = scratch.path() / "ravola.ini";
    ScratchFolder::write(file, "Sz\xEDn1=red\r\n");
    RenderCommand::Setup setup;
    setup.prefsFile = file;
    auto runWith = [&setup](std::vector<std::string> args) {
        std::istringstream in;
        std::ostringstream out, err;
        const int status = RenderCommand::run(args, in, out, err, setup);
        return Result{status, out.str(), err.str()};
    };
    EXPECT_EQ(runWith({"abc"}).out, "$FF0000$abc\n");
    EXPECT_EQ(runWith({"--no-prefs", "abc"}).out, "$00FFFF$abc\n");
    EXPECT_NE(runWith({"--help"}).out.find("This copy reads: " + file.string() + "\n"),
              std::string::npos);
    std::filesystem::remove(file);
    EXPECT_EQ(runWith({"abc"}).out, "$00FFFF$abc\n"); // not there yet: the initial state

    setup.prefsFile.clear();
    setup.prefsProblem = "neither XDG_DATA_HOME nor HOME is set";
    const Result lost = runWith({"abc"});
    EXPECT_EQ(lost.status, 2);
    EXPECT_EQ(lost.err, "ravola-render: cannot find the window's settings: neither XDG_DATA_HOME "
                        "nor HOME is set (give --prefs FILE or --no-prefs)\n");
    EXPECT_EQ(runWith({"--no-prefs", "abc"}).status, 0);
}

TEST(RenderCommand, ReadsTheNamedPreferencesFile) {
    const ScratchFolder scratch("ravola-render-prefs");
    const auto file = scratch.path() / "ravola.ini";
    ScratchFolder::write(file, "Sz\xEDn1=red\r\nM\xF3"
                               "dszer=2\r\n"
                               "Sz\xEDn2=blue\r\nPrefix=/me \r\n");
    const Result r = run({"--prefs", file.string(), "abc"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "/me $FF0000$a$80007F$b$0100FE$c\n");
    // Options apply after the file.
    EXPECT_EQ(run({"--prefs", file.string(), "--method", "1", "abc"}).out, "/me $FF0000$abc\n");
}

// An output that takes nothing, as a full disk or a closed descriptor does.
class RefusingBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    int sync() override { return -1; }
};

// An input that gives its text, then fails as a device can.
class FailingInput final : public std::streambuf {
public:
    explicit FailingInput(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override {
        throw std::system_error(EIO, std::generic_category(), "cannot read the input");
    }

private:
    std::string text_;
};

TEST(RenderCommand, FailedWritesEndWithOne) {
    const std::vector<std::vector<std::string>> cases = {
        {"--no-prefs", "hello"}, {"--no-prefs", "--print-prefs"}, {"--help"}, {"--no-prefs"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        std::istringstream in("a line\n");
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::ostringstream err;
        EXPECT_EQ(RenderCommand::run(args, in, out, err), 1);
        EXPECT_EQ(err.str(), "ravola-render: cannot write the output\n");
    }
}

// With --stats, standard error is output too: figures that cannot be
// written, in the run or at its final flush, end it with 1.
TEST(RenderCommand, StatsThatCannotBeWrittenEndWithOne) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--no-prefs", "--stats"}, {"--no-prefs", "--stats", "word"}}) {
        std::istringstream in("a\nb\n");
        std::ostringstream out;
        RefusingBuffer refusing;
        std::ostream err(&refusing);
        EXPECT_EQ(RenderCommand::run(args, in, out, err), 1);
    }
}

// A program's run over its stream buffers: standard error's last flush
// failing turns a success into 1 and leaves a failure's status as it was.
TEST(RenderCommand, RunOnFlushesStandardErrorLast) {
    class ThrowingSync final : public std::stringbuf {
    protected:
        int sync() override { throw std::system_error(EIO, std::generic_category()); }
    };
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    for (const Case& c : {Case{{"--no-prefs", "word"}, 1}, Case{{"--no-prefs", "--raw="}, 2}}) {
        SCOPED_TRACE(c.args.back());
        std::stringbuf in, out;
        ThrowingSync err;
        EXPECT_EQ(RenderCommand::runOn(c.args, in, out, err, RenderCommand::Setup{}), c.status);
    }
    std::stringbuf in("a line\n"), out, err;
    EXPECT_EQ(RenderCommand::runOn({"--no-prefs"}, in, out, err, RenderCommand::Setup{}), 0);
    EXPECT_EQ(out.str(), "$00FFFF$a line\n");
}

TEST(RenderCommand, FailedReadEndsWithOneAfterTheLinesBefore) {
    FailingInput failing("one\ntw");
    std::istream in(&failing);
    std::ostringstream out, err;
    EXPECT_EQ(RenderCommand::run({"--no-prefs"}, in, out, err), 1);
    EXPECT_EQ(out.str(), "$00FFFF$one\n");
    EXPECT_EQ(err.str(), "ravola-render: cannot read the input: Input/output error\n");
}

// --seed: the same seed gives the same shades on every run; each line (and
// the prefix and suffix) draws from its own stretch of the generator, so equal
// lines differ, and a text given as words is line 1.
TEST(RenderCommand, SeedMakesShadesReproducible) {
    const std::vector<std::string> args = {
        "--no-prefs", "--method", "5", "--seed", "7", "--prefix", "pre", "--prefix-method", "5"};
    const Result first = run(args, "hello world\nhello world\n");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(run(args, "hello world\nhello world\n").out, first.out);
    const std::string line1 = first.out.substr(0, first.out.find('\n') + 1);
    EXPECT_NE(first.out.substr(line1.size()), line1);
    std::vector<std::string> words = args;
    words.push_back("hello");
    words.push_back("world");
    EXPECT_EQ(run(words).out, line1);

    std::vector<std::string> other = args;
    other[4] = "8";
    EXPECT_NE(run(other, "hello world\n").out, line1);
    // Without a seed the shades come from the clock, as in the window.
    EXPECT_EQ(run({"--no-prefs", "--method", "5", "abc"}).status, 0);
}

TEST(RenderCommand, FitSpreadsTheGradientOverWhatFits) {
    const std::string line(400, 'a');
    const Result window = run({"--no-prefs", "--method", "2", "--colors", "red,blue"}, line + "\n");
    const Result fitted =
        run({"--no-prefs", "--fit", "--method", "2", "--colors", "red,blue"}, line + "\n");
    ASSERT_EQ(fitted.status, 0) << fitted.err;
    // The window's step is 0 over 400 characters: red to the end.
    EXPECT_EQ(window.out.substr(window.out.size() - 10), "$FF0000$a\n");
    EXPECT_EQ(fitted.out.rfind("$FF0000$a", 0), 0u);
    EXPECT_EQ(fitted.out.substr(fitted.out.size() - 10), "$0000FF$a\n");
    EXPECT_LE(fitted.out.size(), 1000u);
    // The prefix and suffix render as before.
    const Result affixes = run({"--no-prefs", "--fit", "--prefix", "abc", "--prefix-method", "2",
                                "--prefix-colors", "red,blue", "x"});
    EXPECT_EQ(affixes.out, "$FF0000$a$80007F$b$0100FE$c$00FFFF$x\n");
}

TEST(RenderCommand, BadSeedIsAUsageError) {
    for (const char* seed : {"x", "-1", "+1", "", "18446744073709551616", "1e3"}) {
        SCOPED_TRACE(seed);
        const Result r = run({"--no-prefs", "--seed", seed, "a"});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("unreadable seed for --seed"), std::string::npos) << r.err;
    }
    EXPECT_EQ(run({"--no-prefs", "--seed", "18446744073709551615", "a"}).status, 0);
}

// A long line is rendered from its head and its length: the same result and
// counts as the whole line's render, blanks around it trimmed as usual.
TEST(RenderCommand, LongLinesRenderAsWhole) {
    std::string body;
    for (int k = 0; body.size() < 300000; ++k) {
        body += k % 3 == 0 ? "sz\xC3\xB3 " : k % 3 == 1 ? "\xF0\x9F\x99\x82$" : "ab";
    }
    const std::string line = "  \t" + body + std::string(70000, ' ') + "\r";
    const std::u16string text = Utf8::fromUtf8(body);
    for (const char* method : {"1", "2", "3", "4", "0"}) {
        SCOPED_TRACE(method);
        const Result r = run({"--no-prefs", "--stats", "--method", method, "--colors",
                              "red,blue,green", "--suffix", "!"},
                             "x\n" + line + "\nlast");
        ASSERT_EQ(r.status, 0) << r.err;
        const RvRender::Outcome whole = RvRender::mainRenderCounted(
            text, std::stoi(method),
            std::array{Color(255, 0, 0), Color(0, 0, 255), Color(0, 255, 0)});
        const std::string expected = Utf8::encode(whole.text) + "$FF00FF$!";
        const std::size_t second = r.out.find('\n') + 1;
        EXPECT_EQ(r.out.substr(second, r.out.find('\n', second) - second), expected);
        EXPECT_NE(r.err.find(std::to_string(expected.size()) + " bytes; dropped: prefix 0, line " +
                             std::to_string(whole.dropped) + ", suffix 0\n"),
                  std::string::npos)
            << r.err;
    }
    // Without trimming the blanks count, the final CR aside.
    const Result raw = run({"--no-prefs", "--raw", "--stats", "--method", "1"}, line + "\n");
    const std::u16string rawText = Utf8::fromUtf8(line.substr(0, line.size() - 1));
    EXPECT_NE(raw.err.find("line " +
                           std::to_string(RvRender::mainRenderCounted(
                                              rawText, 1, std::array{Color(), Color(), Color()})
                                              .dropped) +
                           ","),
              std::string::npos)
        << raw.err;
    // A bad byte far into a long line is still found.
    const Result bad = run({"--no-prefs"}, "ok\n" + body + "\xFF" + body + "\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "$00FFFF$ok\n");
    EXPECT_NE(bad.err.find("line 2 of the input is not valid UTF-8"), std::string::npos);
}

} // namespace
