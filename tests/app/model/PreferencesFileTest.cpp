/*
 * Tests PreferencesFile both in memory and on disk. In memory, serialize is checked against
 * decode, parse and apply, along with isSettings and merge. On disk, the tests cover load, save
 * and saveChanges, with backups kept beside the file, inside a scratch folder per test. Helpers
 * build awkward inputs: UTF-16 text with its byte order mark, literals with embedded NULs, and a
 * fixed run of non-text bytes. Many on-disk tests end by counting the folder's entries, which
 * catches any temporary or extra backup left behind.
 */
#include "PreferencesFile.h"

#include "ScratchFolder.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The exact bytes serialize writes for default settings: a header, seven colour lines, three
// method lines, then prefix and suffix, each ending in LF, in UTF-8. That makes 13 lines, the
// count the line-break test checks.
const std::string kInitialFile = "[Lomb\xC3\xA1ny]\n"
                                 "Sz\xC3\xADn1=00FFFF\n"
                                 "Sz\xC3\xADn2=FFFF00\n"
                                 "Sz\xC3\xADn3=FF00FF\n"
                                 "Sz\xC3\xADn4=FFFFFF\n"
                                 "Sz\xC3\xADn5=FFFF00\n"
                                 "Sz\xC3\xADn6=FF00FF\n"
                                 "Sz\xC3\xADn7=FFFFFF\n"
                                 "M\xC3\xB3"
                                 "dszer=1\n"
                                 "PreM\xC3\xB3"
                                 "dszer=1\n"
                                 "PostM\xC3\xB3"
                                 "dszer=1\n"
                                 "Prefix=\n"
                                 "Postfix=\n";

// The whole in-memory load path, applied over default settings, so keys the text lacks keep their
// defaults.
RavolaSettings loadText(const std::string& bytes) {
    RavolaSettings s;
    PreferencesFile::apply(PreferencesFile::parse(PreferencesFile::decode(bytes)), s);
    return s;
}

// The bytes of a text in UTF-16 with its byte order mark first, as Notepad
// saves "Unicode" (little-endian) and "Unicode big endian".
std::string utf16File(std::u16string_view text, bool bigEndian) {
    // The mark is FE FF for big-endian and FF FE for little-endian. Each unit is split into its
    // high and low byte and emitted in that order or reversed: "[L" little-endian becomes FF FE
    // '[' 00 'L' 00, as checked below. A character outside the first 64K is already two units and
    // passes through as four bytes.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The bytes of a literal, NULs included.
template <std::size_t N> std::string bytesOf(const char (&literal)[N]) {
    // N counts the terminating NUL, hence N - 1; the pointer-and-length constructor keeps embedded
    // NULs that a plain C-string constructor would stop at.
    return std::string(literal, N - 1);
}

// 4 KiB of bytes that are no text, the same in every run.
std::string randomBytes() {
    // A fixed seed gives the same 4096 bytes each run; each draw is masked to its low byte.
    std::mt19937 generator(20261214);
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes += static_cast<char>(generator() & 0xFF);
    }
    return bytes;
}

RavolaSettings roundTrip(const RavolaSettings& s) {
    return loadText(PreferencesFile::serialize(s));
}

class PreferencesFileOnDisk : public ::testing::Test {
protected:
    static void write(const fs::path& path, const std::string& bytes) {
        ScratchFolder::write(path, bytes);
    }
    static std::string read(const fs::path& path) { return ScratchFolder::read(path); }
    ScratchFolder scratch{"ravola-prefs"};
    const fs::path dir = scratch.path();
    const fs::path file = dir / "ravola.ini";
};

// Both directions: defaults serialize to kInitialFile exactly, and loading kInitialFile gives back
// the defaults.
TEST(PreferencesFile, InitialStateWritesTheThirteenLines) {
    EXPECT_EQ(PreferencesFile::serialize(RavolaSettings{}), kInitialFile);
    EXPECT_EQ(loadText(kInitialFile), RavolaSettings{});
}

TEST(PreferencesFile, EverySettingSurvivesASaveAndALoad) {
    RavolaSettings s;
    s.color = {Color(1, 2, 3),          Color(255, 0, 0), Color(0, 0, 0),     Color(16, 32, 48),
               Color(0xAB, 0xCD, 0xEF), Color(9, 9, 9),   Color(200, 100, 50)};
    // The methods include negative values and both int32 extremes. The texts cover '=', a leading
    // '=', surrounding spaces, a colour code and a character beyond the first 64K. postfix differs
    // from prefix by "!", so a swap of the two would show.
    s.rendMode = -2;
    s.preRendMode = 2147483647;
    s.postRendMode = -2147483647 - 1;
    for (const std::u16string& text :
         {std::u16string(u"/me "), std::u16string(u"a=b"), std::u16string(u"=x"),
          std::u16string(u"  \u0151\u00E1 $FF0000$ \U0001F642 "), std::u16string(u"==")}) {
        s.prefix = text;
        s.postfix = text + u"!";
        EXPECT_EQ(roundTrip(s), s) << Utf8::encode(text);
    }
}

TEST(PreferencesFile, ALineBreakInAValueNeverStartsALine) {
    struct Case {
        std::u16string value;
        std::u16string written; // each break becomes one space
    };
    const Case cases[] = {
        {u"a\nSz\u00EDn1=000000", u"a Sz\u00EDn1=000000"},
        {u"a\rb", u"a b"},
        {u"a\r\nb", u"a b"},
        {u"\r\n\r\n", u"  "},
        {u"a\u2028b\u2029c\u0085d\u000Be\u000Cf", u"a b c d e f"},
        {u"\n\rx", u"  x"}, // LF then CR: two breaks
    };
    for (const Case& c : cases) {
        RavolaSettings s;
        s.prefix = c.value;
        s.postfix = c.value;
        const std::string bytes = PreferencesFile::serialize(s);
        // Exactly 13 LFs and no CR prove no value added a line, and the default colours prove the
        // embedded colour line was not read as a setting.
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 13) << Utf8::encode(c.value);
        EXPECT_EQ(bytes.find('\r'), std::string::npos);
        const RavolaSettings loaded = loadText(bytes);
        EXPECT_EQ(loaded.color, RavolaSettings{}.color);
        EXPECT_EQ(loaded.prefix, c.written);
        EXPECT_EQ(loaded.postfix, c.written);
    }
}

TEST(PreferencesFile, AHandEditedBreakInsideALineIsReadAsASpace) {
    // The reader splits at LF only; other breaks within a line are read as
    // the writer writes them, so loading, saving and loading agree.
    const RavolaSettings loaded = loadText("Prefix=a\x0B"
                                           "b\xE2\x80\xA8"
                                           "c\x0C\nPostfix=d\xC2\x85"
                                           "e\n");
    // The trailing form feed becomes a trailing space that is kept, so values are not trimmed at
    // the end.
    EXPECT_EQ(loaded.prefix, u"a b c ");
    EXPECT_EQ(loaded.postfix, u"d e");
    // Loading what serialize writes for the loaded values reproduces them exactly.
    EXPECT_EQ(loadText(PreferencesFile::serialize(loaded)), loaded);
}

TEST(PreferencesFile, LinesAreReadAsKeyAndValue) {
    struct Case {
        const char* what;
        std::string file;
        std::u16string prefix;
    };
    // The cases pin the parser's rules: the first '=' after the key separates, and the value is
    // kept as written, leading and trailing spaces included. The key is trimmed of spaces and
    // controls and matched case-sensitively. Leading '=' before the key are skipped, and a later
    // line for the same key overrides an earlier one.
    const Case cases[] = {
        {"equals in the value", "Prefix=a=b", u"a=b"},
        {"leading equals in the value", "Prefix==x", u"=x"},
        {"spaces around the sign", "Prefix = /me", u" /me"},
        {"no equals sign", "Prefix", u""},
        {"equals signs before the key", "==Prefix=v", u"v"},
        {"key trimmed of controls", "\t Prefix \x01=v ", u"v "},
        {"later line wins", "Prefix=one\nPrefix=two", u"two"},
        {"CR line ends", "Prefix=one\rPostfix=x\r", u"one"},
        {"CR LF line ends", "Prefix=one\r\nPostfix=x\r\n", u"one"},
        {"keys are case-sensitive", "prefix=x", u""},
        {"last line without ending", "X=1\nPrefix=end", u"end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loadText(c.file).prefix, c.prefix);
    }
}

TEST(PreferencesFile, ColoursAndMethodsKeepTheirValueWhenUnreadable) {
    struct Case {
        std::string line;
        Color color2;
        std::int32_t mode;
    };
    const Color yellow(255, 255, 0);
    // An unreadable value keeps the default: yellow for colour 2, 1 for the method. Hex colours
    // are trimmed and case-insensitive, and "red" is accepted as a name. A method takes an
    // optional minus and surrounding spaces, but no plus, no trailing junk, and nothing outside
    // int32: 2147483648 is refused while -2147483648 is read.
    const Case cases[] = {
        {"Sz\xC3\xADn2=red", Color(255, 0, 0), 1},
        {"Sz\xC3\xADn2= ff8000 ", Color(255, 128, 0), 1},
        {"Sz\xC3\xADn2=DEFAULT", yellow, 1},
        {"Sz\xC3\xADn2=xyz", yellow, 1},
        {"Sz\xC3\xADn2=", yellow, 1},
        {"M\xC3\xB3"
         "dszer=9",
         yellow, 9},
        {"M\xC3\xB3"
         "dszer= -2 ",
         yellow, -2},
        {"M\xC3\xB3"
         "dszer=+2",
         yellow, 1},
        {"M\xC3\xB3"
         "dszer=2x",
         yellow, 1},
        {"M\xC3\xB3"
         "dszer=",
         yellow, 1},
        {"M\xC3\xB3"
         "dszer=2147483648",
         yellow, 1},
        {"M\xC3\xB3"
         "dszer=-2147483648",
         yellow, -2147483647 - 1},
        // A run of equals signs after a colour or method key is one separator.
        {"Sz\xC3\xADn2==FF0000", Color(255, 0, 0), 1},
        {"Sz\xC3\xADn2=== red", Color(255, 0, 0), 1},
        {"M\xC3\xB3"
         "dszer==4",
         yellow, 4},
        {"M\xC3\xB3"
         "dszer===-3",
         yellow, -3},
        {"M\xC3\xB3"
         "dszer= =4",
         yellow, 1},
        {"M\xC3\xB3"
         "dszer==",
         yellow, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The appended method line shows that a rejected value does not stop later lines from
        // loading.
        const RavolaSettings s = loadText(c.line + "\nPreM\xC3\xB3"
                                                   "dszer=3\n");
        EXPECT_EQ(s.color[1], c.color2);
        EXPECT_EQ(s.rendMode, c.mode);
        EXPECT_EQ(s.preRendMode, 3); // the other settings load normally
    }
    // The run-of-equals rule also holds for the last colour key and for the other two method keys,
    // including both in one file.
    EXPECT_EQ(loadText("PreM\xC3\xB3"
                       "dszer==5\nPostM\xC3\xB3"
                       "dszer==2\nSz\xC3\xADn7==000001\n")
                  .color[6],
              Color(0, 0, 1));
    const RavolaSettings both = loadText("PreM\xC3\xB3"
                                         "dszer==5\nPostM\xC3\xB3"
                                         "dszer==2\n");
    EXPECT_EQ(both.preRendMode, 5);
    EXPECT_EQ(both.postRendMode, 2);
}

TEST(PreferencesFile, OrderHeaderAndExtraLinesDoNotMatter) {
    // Unknown keys, a blank line, a bare "=" and a missing header are all ignored, and order does
    // not matter.
    const RavolaSettings s = loadText("Postfix=s\nfoo=bar\nSz\xC3\xADn7=000001\n\n=\nPrefix=p\n");
    RavolaSettings expected;
    expected.postfix = u"s";
    expected.prefix = u"p";
    expected.color[6] = Color(0, 0, 1);
    EXPECT_EQ(s, expected);
}

TEST(PreferencesFile, Windows1250FilesLoadWithTheirAccents) {
    // "Szín1", "PreMódszer" and a prefix "őrült" as a Hungarian Windows writes them.
    const RavolaSettings s = loadText("[Lomb\xE1ny]\r\nSz\xEDn1=0000FF\r\nPreM\xF3"
                                      "dszer=4\r\nPrefix=\xF5r\xFClt\r\n");
    EXPECT_EQ(s.color[0], Color(0, 0, 255));
    EXPECT_EQ(s.preRendMode, 4);
    EXPECT_EQ(s.prefix, u"\u0151r\u00FClt");
}

TEST(PreferencesFile, ByteOrderMarkIsIgnored) {
    // The UTF-8 mark is stripped, so it does not become part of the first key.
    EXPECT_EQ(loadText("\xEF\xBB\xBFPrefix=x\n").prefix, u"x");
}

TEST(PreferencesFile, Utf16FilesLoadEitherWayRound) {
    // As Notepad saves the file: the mark, CR LF, a character beyond the
    // first 64K in the prefix.
    const std::u16string text = u"[Lomb\u00E1ny]\r\nSz\u00EDn1=0000FF\r\nPreM\u00F3dszer=4\r\n"
                                u"Prefix=\u0151r\u00FClt \U0001F642\r\n";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const RavolaSettings s = loadText(utf16File(text, bigEndian));
        EXPECT_EQ(s.color[0], Color(0, 0, 255));
        EXPECT_EQ(s.preRendMode, 4);
        EXPECT_TRUE(s.prefix == u"\u0151r\u00FClt \U0001F642") << Utf8::encode(s.prefix);
    }
    // These two lines check the helper itself, so the loop above really tests both byte orders.
    EXPECT_EQ(utf16File(u"[L", false), std::string("\xFF\xFE[\0L\0", 6));
    EXPECT_EQ(utf16File(u"[L", true), std::string("\xFE\xFF\0[\0L", 6));
}

TEST(PreferencesFile, ATextIsSettingsWhenBlankOrWithOneLineOfThem) {
    struct Case {
        const char* what;
        std::string bytes;
        bool settings;
    };
    // A text counts as settings when it is blank or when at least one line has a known key in its
    // exact case, with colour numbers 1 to 7 only. Unmarked UTF-16 fails because its NUL bytes
    // interleave the characters.
    const Case cases[] = {
        {"an empty file", "", true},
        {"blank lines", " \r\n\t\n\n", true},
        {"the file as written", kInitialFile, true},
        {"the header alone", "[Lomb\xC3\xA1ny]", true},
        {"one setting among other lines", "foo=bar\nx\nPostfix=s", true},
        {"a key without a value", "Prefix", true},
        {"the last colour key", "Sz\xC3\xADn7=red", true},
        {"Windows-1250",
         "M\xF3"
         "dszer=2\r\n",
         true},
        {"UTF-16 with its mark", utf16File(u"Prefix=x", false), true},
        {"a UTF-8 mark, then blanks", "\xEF\xBB\xBF\r\n", true},
        {"only other keys", "foo=bar\nbaz\n", false},
        {"a colour key beyond the seventh", "Sz\xC3\xADn8=red", false},
        {"a colour key without its number", "Sz\xC3\xADn=red", false},
        {"keys in another case", "prefix=x\nPOSTFIX=y", false},
        {"UTF-16 without its mark", utf16File(u"Prefix=x\r\n", false).substr(2), false},
        {"NUL bytes", std::string(4096, '\0'), false},
        {"4 KiB of random bytes", randomBytes(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PreferencesFile::isSettings(PreferencesFile::decode(c.bytes)), c.settings);
    }
}

TEST(PreferencesFile, AMergeTakesForEachKeyTheValueThatChanged) {
    const RavolaSettings asRead;
    const Color red(255, 0, 0);
    const Color blue(0, 0, 255);
    using Change = std::function<void(RavolaSettings&)>;
    struct Case {
        const char* what;
        Change mine;     // what this copy changed since it read the file
        Change theirs;   // what the file holds now, over what was read
        Change expected; // over what was read
    };
    const Change none = [](RavolaSettings&) {};
    // merge takes, per key, this copy's value when it differs from asRead, and otherwise the
    // file's. So "changed and changed back" yields the file's 4. Each case is written as changes
    // over copies of asRead, so it lists only what differs.
    const Case cases[] = {
        {"nothing changed", none, none, none},
        {"only this copy changed", [&](RavolaSettings& s) { s.color[0] = red; }, none,
         [&](RavolaSettings& s) { s.color[0] = red; }},
        {"only the file changed", none,
         [&](RavolaSettings& s) {
             s.color[6] = blue;
             s.postfix = u"them";
         },
         [&](RavolaSettings& s) {
             s.color[6] = blue;
             s.postfix = u"them";
         }},
        {"different keys: both kept",
         [&](RavolaSettings& s) {
             s.color[0] = red;
             s.rendMode = 3;
             s.prefix = u"mine";
         },
         [&](RavolaSettings& s) {
             s.color[1] = blue;
             s.preRendMode = 4;
             s.postRendMode = 5;
             s.postfix = u"them";
         },
         [&](RavolaSettings& s) {
             s.color[0] = red;
             s.rendMode = 3;
             s.prefix = u"mine";
             s.color[1] = blue;
             s.preRendMode = 4;
             s.postRendMode = 5;
             s.postfix = u"them";
         }},
        {"the same key: this copy's value",
         [&](RavolaSettings& s) {
             s.color[2] = red;
             s.rendMode = 2;
             s.prefix = u"mine";
         },
         [&](RavolaSettings& s) {
             s.color[2] = blue;
             s.rendMode = 5;
             s.prefix = u"them";
         },
         [&](RavolaSettings& s) {
             s.color[2] = red;
             s.rendMode = 2;
             s.prefix = u"mine";
         }},
        {"changed and changed back: the file's value",
         [&](RavolaSettings& s) { s.rendMode = asRead.rendMode; },
         [&](RavolaSettings& s) { s.rendMode = 4; }, [&](RavolaSettings& s) { s.rendMode = 4; }},
        {"each colour a key of its own", [&](RavolaSettings& s) { s.color[3] = red; },
         [&](RavolaSettings& s) {
             s.color[3] = blue;
             s.color[4] = blue;
         },
         [&](RavolaSettings& s) {
             s.color[3] = red;
             s.color[4] = blue;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RavolaSettings mine = asRead;
        RavolaSettings theirs = asRead;
        RavolaSettings expected = asRead;
        c.mine(mine);
        c.theirs(theirs);
        c.expected(expected);
        EXPECT_EQ(PreferencesFile::merge(asRead, mine, theirs), expected);
    }
}

TEST_F(PreferencesFileOnDisk, TwoCopiesEachKeepWhatTheOtherSaved) {
    // With a file from an earlier run and with none at all.
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "a file from an earlier run" : "no file");
        // Removing the file first resets each pass; the "no file" pass loads nothing and both
        // copies start from defaults.
        fs::remove(file);
        RavolaSettings start;
        start.prefix = u"earlier";
        if (earlier) {
            ASSERT_TRUE(PreferencesFile::save(file, start));
        }
        // Both copies start from the same file.
        RavolaSettings first;
        RavolaSettings second;
        PreferencesFile::load(file, first);
        PreferencesFile::load(file, second);
        const RavolaSettings firstRead = first;
        const RavolaSettings secondRead = second;
        // The first changes colour 1 and the method, the second the suffix
        // and the method; the first leaves first.
        first.color[0] = Color(255, 0, 0);
        first.rendMode = 3;
        second.postfix = u"s";
        second.rendMode = 5;
        std::string error;
        // The first save merges over the original; the second then reads the first's result and
        // keeps the first's colour, while rendMode, changed by both, ends as the second's 5.
        ASSERT_TRUE(PreferencesFile::saveChanges(file, firstRead, first, &error)) << error;
        ASSERT_TRUE(PreferencesFile::saveChanges(file, secondRead, second, &error)) << error;
        RavolaSettings saved;
        ASSERT_EQ(PreferencesFile::load(file, saved), PreferencesFile::LoadStatus::Loaded);
        RavolaSettings expected = earlier ? start : RavolaSettings{};
        expected.color[0] = Color(255, 0, 0); // the first's, kept
        expected.postfix = u"s";
        expected.rendMode = 5; // both changed it: the last save's
        EXPECT_EQ(saved, expected);
        EXPECT_EQ(read(file), PreferencesFile::serialize(expected));
        // A count of one entry means no temporary file or backup was left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
}

TEST_F(PreferencesFileOnDisk, ASaveOfChangesOverAFileThatIsNotSettingsKeepsItAside) {
    const std::string junk = randomBytes();
    write(file, junk);
    RavolaSettings s;
    // The random bytes fail to load, so s and asRead stay default; saveChanges still writes and
    // keeps the unreadable bytes as ravola.ini.bak.
    PreferencesFile::load(file, s);
    const RavolaSettings asRead = s;
    s.prefix = u"mine";
    std::string error;
    ASSERT_TRUE(PreferencesFile::saveChanges(file, asRead, s, &error)) << error;
    EXPECT_EQ(read(file), PreferencesFile::serialize(s));
    EXPECT_EQ(read(dir / "ravola.ini.bak"), junk);
}

TEST_F(PreferencesFileOnDisk, MissingFileChangesNothing) {
    RavolaSettings s;
    s.prefix = u"kept";
    EXPECT_EQ(PreferencesFile::load(file, s), PreferencesFile::LoadStatus::Missing);
    EXPECT_EQ(s.prefix, u"kept");
}

TEST_F(PreferencesFileOnDisk, SaveThenLoad) {
    RavolaSettings s;
    s.prefix = u"a=b";
    s.rendMode = 4;
    ASSERT_TRUE(PreferencesFile::save(file, s));
    EXPECT_EQ(read(file), PreferencesFile::serialize(s));
    RavolaSettings loaded;
    EXPECT_EQ(PreferencesFile::load(file, loaded), PreferencesFile::LoadStatus::Loaded);
    EXPECT_EQ(loaded, s);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PreferencesFileOnDisk, SaveOverADirectoryFailsAndCleansUp) {
    // A non-empty folder at the file's name cannot be replaced; the check afterwards shows it
    // survives and no temporary remains beside it.
    fs::create_directories(file / "inside");
    std::string error;
    EXPECT_FALSE(PreferencesFile::save(file, RavolaSettings{}, &error));
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PreferencesFileOnDisk, UnreadableFileIsReported) {
    fs::create_directories(file);
    RavolaSettings s;
    std::string error;
    // Reading a folder fails, an error text is given, and s keeps the values it had.
    EXPECT_EQ(PreferencesFile::load(file, s, &error), PreferencesFile::LoadStatus::Unreadable);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(s, RavolaSettings{});
}

TEST_F(PreferencesFileOnDisk, AUtf16FileWrittenByteByByteIsReadAndSavedAsUtf8) {
    // "[Lombány]", "Módszer=3" and "Prefix=ő" with CR LF, byte by byte.
    const std::string little = bytesOf("\xFF\xFE[\0L\0o\0m\0b\0\xE1\0n\0y\0]\0\r\0\n\0"
                                       "M\0\xF3\0d\0s\0z\0e\0r\0=\0003\0\r\0\n\0"
                                       "P\0r\0e\0f\0i\0x\0=\0\x51\x01\r\0\n\0");
    const std::string big = bytesOf("\xFE\xFF\0[\0L\0o\0m\0b\0\xE1\0n\0y\0]\0\r\0\n"
                                    "\0M\0\xF3\0d\0s\0z\0e\0r\0=\0003\0\r\0\n"
                                    "\0P\0r\0e\0f\0i\0x\0=\x01\x51\0\r\0\n");
    // Each encoding is 2 mark bytes plus 32 units of 2 bytes: "[Lombány]\r\n" is 11 units,
    // "Módszer=3\r\n" 11, "Prefix=ő\r\n" 10. "\0003" is the octal escape "\000" followed by '3',
    // and U+0151 appears as 51 01 little-endian and 01 51 big-endian.
    ASSERT_EQ(little.size(), 66u);
    ASSERT_EQ(big.size(), 66u);
    for (const std::string& bytes : {little, big}) {
        SCOPED_TRACE(bytes == little ? "little-endian" : "big-endian");
        write(file, bytes);
        RavolaSettings s;
        std::string error;
        ASSERT_EQ(PreferencesFile::load(file, s, &error), PreferencesFile::LoadStatus::Loaded)
            << error;
        RavolaSettings expected;
        expected.rendMode = 3;
        expected.prefix = u"\u0151";
        EXPECT_EQ(s, expected);
        // Read, so simply replaced: in UTF-8, as every save writes, and
        // with no backup beside it.
        ASSERT_TRUE(PreferencesFile::save(file, s, &error)) << error;
        EXPECT_EQ(read(file), PreferencesFile::serialize(expected));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
}

TEST_F(PreferencesFileOnDisk, AFileThatIsNotSettingsIsToldAndKeptAsBackup) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"4 KiB of random bytes", randomBytes()},
        {"NUL bytes", std::string(4096, '\0')},
        {"UTF-16 without its mark", utf16File(u"Prefix=x\r\n", false).substr(2)},
        {"another program's text", "[Window]\nwidth=640\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case clears the folder, because the previous case's .bak would otherwise push the
        // next backup to .bak.1.
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            fs::remove_all(entry.path());
        }
        write(file, c.bytes);
        RavolaSettings s;
        std::string error;
        SettingsProblem problem;
        // A file that is not settings fails like any unreadable file: s stays default, and both
        // the error text and the SettingsProblem name the reason.
        EXPECT_EQ(PreferencesFile::load(file, s, &error, &problem),
                  PreferencesFile::LoadStatus::Unreadable);
        EXPECT_EQ(s, RavolaSettings{});
        EXPECT_EQ(error, "cannot read " + file.string() +
                             ": it is not a settings file (no line of it is a setting in UTF-8, "
                             "UTF-16 or Windows-1250)");
        EXPECT_EQ(problem, (SettingsProblem{SettingsProblem::Kind::NotSettings,
                                            SettingsProblem::realPath(file),
                                            "no line of it is a setting in UTF-8, UTF-16 or "
                                            "Windows-1250"}));
        // The save that follows keeps it, as it is, beside the new file.
        s.rendMode = 2;
        ASSERT_TRUE(PreferencesFile::save(file, s, &error)) << error;
        EXPECT_EQ(read(file), PreferencesFile::serialize(s));
        EXPECT_EQ(read(dir / "ravola.ini.bak"), c.bytes);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    }
}

TEST_F(PreferencesFileOnDisk, ALargeFileIsReadNoFurtherThanTheBound) {
    // Valid settings followed by enough to pass the bound: nothing is taken.
    write(file, "Prefix=big\n" + std::string(PreferencesFile::MAXSIZE, '\n'));
    RavolaSettings s;
    std::string error;
    EXPECT_EQ(PreferencesFile::load(file, s, &error), PreferencesFile::LoadStatus::Unreadable);
    EXPECT_NE(error.find("larger than 1024 KiB"), std::string::npos) << error;
    EXPECT_EQ(s, RavolaSettings{});
    // Exactly the bound still reads.
    write(file, "Prefix=big\n" + std::string(PreferencesFile::MAXSIZE - 11, '\n'));
    EXPECT_EQ(PreferencesFile::load(file, s), PreferencesFile::LoadStatus::Loaded);
    EXPECT_EQ(s.prefix, u"big");
}

TEST_F(PreferencesFileOnDisk, AFileThatWasNotReadIsKeptAsBackup) {
    // A file over the bound was never read, so save keeps it as ravola.ini.bak rather than
    // discarding it.
    const std::string big = "Prefix=mine\n" + std::string(PreferencesFile::MAXSIZE, 'x');
    write(file, big);
    RavolaSettings s;
    s.prefix = u"new";
    std::string error;
    ASSERT_TRUE(PreferencesFile::save(file, s, &error)) << error;
    EXPECT_EQ(read(file), PreferencesFile::serialize(s));
    EXPECT_EQ(read(dir / "ravola.ini.bak"), big);

    // A readable file is simply replaced, and the backup stays as it is.
    write(file, "Prefix=small\n");
    // The small file was readable, so it is replaced with no new backup; two entries remain, the
    // file and the first .bak.
    ASSERT_TRUE(PreferencesFile::save(file, s, &error)) << error;
    EXPECT_EQ(read(dir / "ravola.ini.bak"), big);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(PreferencesFileOnDisk, ABackupTakesTheFirstFreeNameAndReplacesNone) {
    // Number 0 is the plain ".bak" name and any other number n gives ".bak.n".
    EXPECT_EQ(PreferencesFile::backupPath(file), dir / "ravola.ini.bak");
    EXPECT_EQ(PreferencesFile::backupPath(file, 0), dir / "ravola.ini.bak");
    EXPECT_EQ(PreferencesFile::backupPath(file, 7), dir / "ravola.ini.bak.7");
    struct Case {
        const char* what;
        std::vector<std::string> taken; // names that exist before the save
        std::string chosen;
    };
    // The save picks the lowest free number, filling gaps, and an existing folder counts as taken;
    // nothing taken is overwritten.
    const Case cases[] = {
        {"none taken", {}, "ravola.ini.bak"},
        {"the first taken", {"ravola.ini.bak"}, "ravola.ini.bak.1"},
        {"two taken", {"ravola.ini.bak", "ravola.ini.bak.1"}, "ravola.ini.bak.2"},
        {"a gap", {"ravola.ini.bak", "ravola.ini.bak.2"}, "ravola.ini.bak.1"},
        {"only a numbered one", {"ravola.ini.bak.1"}, "ravola.ini.bak"},
        {"a folder", {"/ravola.ini.bak"}, "ravola.ini.bak.1"},
    };
    const std::string big = "Prefix=mine\n" + std::string(PreferencesFile::MAXSIZE, 'x');
    RavolaSettings s;
    s.rendMode = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            fs::remove_all(entry.path());
        }
        write(file, big);
        // "/name" is a folder, any other a file.
        for (const std::string& name : c.taken) {
            if (name[0] == '/') {
                fs::create_directory(dir / name.substr(1));
            } else {
                write(dir / name, "older " + name);
            }
        }
        std::string error;
        ASSERT_TRUE(PreferencesFile::save(file, s, &error)) << error;
        EXPECT_EQ(read(file), PreferencesFile::serialize(s));
        EXPECT_EQ(read(dir / c.chosen), big);
        for (const std::string& name : c.taken) {
            if (name[0] == '/') {
                EXPECT_TRUE(fs::is_directory(dir / name.substr(1)));
            } else {
                EXPECT_EQ(read(dir / name), "older " + name);
            }
        }
        // The expected count is the taken names plus the file and its new backup.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
                  static_cast<std::ptrdiff_t>(c.taken.size() + 2));
    }
}

TEST_F(PreferencesFileOnDisk, WithEveryBackupNameTakenTheSaveFailsAndChangesNothing) {
    const std::string big = "Prefix=mine\n" + std::string(PreferencesFile::MAXSIZE, 'x');
    write(file, big);
    // Numbers 0 to MAXBACKUPS - 1 fill every backup name the save may choose.
    for (int number = 0; number < PreferencesFile::MAXBACKUPS; ++number) {
        write(PreferencesFile::backupPath(file, number), std::to_string(number));
    }
    std::string error;
    // With no free backup name the unread file cannot be kept, so the save refuses. The error
    // gives the reason the file was not read and the range of taken names, and neither the file
    // nor any backup changes.
    EXPECT_FALSE(PreferencesFile::save(file, RavolaSettings{}, &error));
    const std::string last = std::to_string(PreferencesFile::MAXBACKUPS - 1);
    EXPECT_NE(error.find("not replacing " + file.string() + ", which was not read ("),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("larger than 1024 KiB"), std::string::npos) << error;
    EXPECT_NE(error.find(file.string() + ".bak and " + file.string() + ".bak.1 to " +
                         file.string() + ".bak." + last + " already exist"),
              std::string::npos)
        << error;
    EXPECT_EQ(read(file), big);
    for (int number = 0; number < PreferencesFile::MAXBACKUPS; ++number) {
        EXPECT_EQ(read(PreferencesFile::backupPath(file, number)), std::to_string(number));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
              PreferencesFile::MAXBACKUPS + 1);
}

} // namespace
