#include "RenderCommand.h"

#include "PreferencesFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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
        {{"--no-prefs", "/me", "waves"}, "", "/me $00FFFF$waves\n"},
        {{"--no-prefs", "--prefix", "/me ", "--suffix", "!", "hi"},
         "",
         "/me $00FFFF$hi$FF00FF$!\n"},
        {{"--no-prefs", "--prefix", "/me x", "--prefix-method", "2", "--prefix-colors", "red,blue",
          "/me hi"},
         "",
         "/me /me $FF0000$x$00FFFF$hi\n"},
        {{"--no-prefs", "--suffix", "abc", "--suffix-method", "4", "--suffix-colors", "red,blue"},
         "x\n",
         "$00FFFF$x$FF0000$a$0000FF$b$000000$c\n"},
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

TEST(RenderCommand, StatsGoToStandardError) {
    const Result r = run({"--no-prefs", "--stats", "--method", "2", "--prefix", "p"},
                         std::string(120, 'a') + "\n\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "1008 bytes; dropped: prefix 0, line 9, suffix 0\n"
                     "0 bytes; dropped: prefix 0, line 0, suffix 0\n");
}

TEST(RenderCommand, PrintPrefsGivesTheResolvedState) {
    const Result r = run({"--no-prefs", "--print-prefs", "--method", "9", "--colors", ",", "x"});
    EXPECT_EQ(r.status, 2); // an empty colour is no colour

    const Result ok = run({"--no-prefs", "--print-prefs", "--method", "-9", "--colors", "f",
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
        {{"--bogus"}, "", "unknown option --bogus"},
        {{"--method"}, "", "option --method needs an argument"},
        {{"--method", "2x", "a"}, "", "unreadable method"},
        {{"--method", "+2", "a"}, "", "unreadable method"},
        {{"--method", "99999999999", "a"}, "", "unreadable method"},
        {{"--colors", "red,nocolour"}, "", "unreadable colour for --colors: 'nocolour'"},
        {{"--colors", "red,green,blue,red"}, "", "at most 3 colours"},
        {{"--prefix-colors", "red,green,blue"}, "", "at most 2 colours"},
        {{"--raw=yes"}, "", "takes no argument"},
        {{"--prefs", "/nonexistent/ravola.ini", "a"}, "", "cannot read the preferences file"},
        {{"--no-prefs", "--prefix", "a\nb", "x"}, "", "line break"},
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

TEST(RenderCommand, HelpPrintsUsage) {
    for (const char* flag : {"-h", "--help"}) {
        const Result r = run({flag});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("Usage: ravola-render", 0), 0u);
    }
}

TEST(RenderCommand, ReadsTheNamedPreferencesFile) {
    const auto file = std::filesystem::temp_directory_path() / "ravola-render-test-prefs.ini";
    std::ofstream(file, std::ios::binary) << "Sz\xEDn1=red\r\nM\xF3"
                                             "dszer=2\r\n"
                                             "Sz\xEDn2=blue\r\nPrefix=/me \r\n";
    const Result r = run({"--prefs", file.string(), "abc"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "/me $FF0000$a$80007F$b$0100FE$c\n");
    // Options apply after the file.
    EXPECT_EQ(run({"--prefs", file.string(), "--method", "1", "abc"}).out, "/me $FF0000$abc\n");
    std::filesystem::remove(file);
}

} // namespace
