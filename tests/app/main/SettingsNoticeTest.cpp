/*
 * These tests check SettingsNotice::compose, which turns an occasion and a SettingsProblem into
 * Words: a text for the user and a separate detail. Each text is made of a lead chosen by the
 * occasion, a blank line, and then a tail with the reason and a hint chosen by the kind. The
 * system's own message must come back unchanged as detail and must never appear in the text. Texts
 * are compared as UTF-8 byte strings produced by Utf8::encode, and a final count checks that every
 * Kind has at least one case.
 */
#include "SettingsNotice.h"

#include "Utf8.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Kind = SettingsProblem::Kind;
using Entry = SettingsProblem::Entry;
using Occasion = SettingsNotice::Occasion;

// Keeps only the text part of the composed words, encoded to UTF-8, so expectations can be plain
// byte literals; the detail is dropped here.
std::string text(Occasion occasion, const SettingsProblem& problem) {
    return Utf8::encode(SettingsNotice::compose(occasion, problem).text);
}

// Shared path for the file cases; its parent folder, "/home/u/.local/share/ravola", is what the
// NoPermission save tail names, not the file itself.
const char* const kFile = "/home/u/.local/share/ravola/ravola.ini";

// What happened comes first: the file on a line of its own where the file
// is concerned, what it means for this run after it.
TEST(SettingsNotice, EachOccasionSaysWhatHappenedFirst) {
    // One Kind::Other problem is used for every occasion, so only the lead changes from case to
    // case; its detail "Input/output error" must come back as detail each time.
    const SettingsProblem other{Kind::Other, kFile, "Input/output error"};
    struct Case {
        Occasion occasion;
        const char* lead;
    };
    // Every lead ends in a blank line. NotRead and NotSaved put kFile on a line of its own, while
    // the two folder occasions name no file in the lead.
    const Case cases[] = {
        {Occasion::NotRead,
         "A beállításokat nem sikerült beolvasni ebből a "
         "fájlból:\n/home/u/.local/share/ravola/ravola.ini\nA program az alapbeállításokkal "
         "indul.\n\n"},
        {Occasion::NotSaved,
         "A beállításokat nem sikerült menteni ebbe a "
         "fájlba:\n/home/u/.local/share/ravola/ravola.ini\nA korábbi fájl (ha volt) nem "
         "változott.\n\n"},
        {Occasion::NoFolder,
         "A beállítások mappáját nem sikerült előkészíteni, ezért ebben a futásban a beállítások "
         "nem menthetők.\n\n"},
        {Occasion::NoFolderAtExit,
         "A beállításokat nem sikerült menteni, mert induláskor nem sikerült előkészíteni a "
         "mappájukat.\n\n"},
    };
    for (const Case& c : cases) {
        const std::string said = text(c.occasion, other);
        // rfind with position 0 returns 0 only when said begins with the lead, so this is a prefix
        // test: a lead found anywhere else, or not at all, fails.
        EXPECT_EQ(said.rfind(c.lead, 0), 0u) << said;
        EXPECT_EQ(Utf8::encode(SettingsNotice::compose(c.occasion, other).detail),
                  "Input/output error");
    }
    // A file that was not read is set aside at the exit, and the lead says so.
    for (const Kind kind : {Kind::Unreadable, Kind::TooLarge, Kind::NotSettings}) {
        // Only presence is checked, so the .bak sentence may stand anywhere in the text; the
        // detail "x" plays no part.
        EXPECT_NE(text(Occasion::NotRead, {kind, kFile, "x"})
                      .find("Kilépéskor a fájl .bak végű néven megmarad mellette"),
                  std::string::npos);
    }
}

// After what happened: why, in the user's words, then one hint of what to
// do for each kind of failure. The system's words are the detail alone.
TEST(SettingsNotice, EveryKindSaysWhyAndWhatToDo) {
    struct Case {
        Occasion occasion;
        SettingsProblem problem;
        // Matched against the end of the text, so this table does not repeat the leads checked by
        // the first test.
        const char* tail; // everything after the lead
    };
    // NoHome and NoAppData carry an empty path, and their texts name no place. Under NoFolder,
    // DiskFull and Other add an "Érintett hely:" line with the path. Under NotSaved the same
    // DiskFull kind names no place in its tail, because the lead already shows the file.
    const Case cases[] = {
        {Occasion::NotRead,
         {Kind::Unreadable, kFile, "Permission denied"},
         "A programnak nincs joga olvasni a fájlt.\n\nEllenőrizze a fájl jogosultságait: a saját "
         "felhasználójának olvasnia és írnia kell tudni (például: chmod u+rw)."},
        {Occasion::NotRead,
         {Kind::TooLarge, kFile, "the file is larger than 1024 KiB"},
         "A fájl nagyobb 1 MiB-nál, ezért nem lehet beállítási fájl.\n\nNézze meg, mi került a "
         "fájlba; ha nem a beállítások, nevezze át vagy törölje."},
        {Occasion::NotRead,
         {Kind::NotSettings, kFile, "no line of it is a setting in UTF-8, UTF-16 or Windows-1250"},
         "A fájl egyetlen sora sem beállítás, sem UTF-8, sem UTF-16 (Unicode), sem Windows-1250 "
         "kódolásban olvasva, ezért nem lehet beállítási fájl.\n\nNézze meg, mi került a fájlba. "
         "Ha szövegszerkesztőben írta, mentse UTF-8 vagy Unicode kódolással, soronként "
         "kulcs=érték alakban."},
        {Occasion::NotRead,
         {Kind::NotAFile, kFile, "Is a directory", Entry::Folder},
         "A fájl helyén egy mappa áll, nem közönséges fájl.\n\nNevezze át vagy vigye máshová a "
         "mappát, hogy a program a helyére közönséges fájlt írhasson."},
        {Occasion::NotSaved,
         {Kind::NotAFile, kFile, "not a regular file: a named pipe", Entry::Pipe},
         "A fájl helyén egy csővezeték (named pipe) áll, nem közönséges fájl.\n\nTörölje a "
         "csővezetéket (vagy nevezze át), hogy a program a helyére közönséges fájlt írhasson."},
        {Occasion::NotSaved,
         {Kind::NotAFile, "/dev/null", "not a regular file: a character device", Entry::Device},
         "A fájl helyén egy eszközfájl áll, nem közönséges fájl.\n\nHa a beállítási fájl egy ide "
         "mutató hivatkozás, törölje a hivatkozást, hogy a program közönséges fájlt írhasson a "
         "helyére."},
        {Occasion::NotSaved,
         {Kind::NotAFile, kFile, "not a regular file: a socket", Entry::Socket},
         "A fájl helyén egy socket áll, nem közönséges fájl.\n\nTávolítsa el vagy nevezze át, "
         "hogy a program a helyére közönséges fájlt írhasson."},
        {Occasion::NotSaved,
         {Kind::NoPermission, kFile, "Permission denied"},
         "A programnak nincs joga írni a fájl mappájába:\n/home/u/.local/share/ravola\n\n"
         "Ellenőrizze a mappa jogosultságait: a saját felhasználójának írási joga kell legyen "
         "benne."},
        {Occasion::NotSaved,
         {Kind::DiskFull, kFile, "No space left on device"},
         "Betelt a lemez, vagy elfogyott a felhasználó lemezkvótája.\n\nSzabadítson fel helyet a "
         "lemezen, vagy kérjen nagyobb kvótát."},
        {Occasion::NotSaved,
         {Kind::ReadOnly, kFile, "Read-only file system"},
         "A fájlrendszer, amelyen a fájl van, csak olvasható.\n\nCsatolja újra írhatóként a "
         "fájlrendszert, vagy kérje a rendszergazda segítségét."},
        {Occasion::NotSaved,
         {Kind::BackupsTaken, kFile, "ravola.ini.bak to ravola.ini.bak.99 already exist"},
         "A program a fájlt nem tudta beolvasni, ezért mentés előtt félretenné, de mind a 100 "
         "biztonsági név foglalt (ravola.ini.bak … ravola.ini.bak.99).\n\nVigyen máshová vagy "
         "töröljön néhány régi .bak másolatot a fájl mappájából, és mentsen újra."},
        {Occasion::NotSaved,
         {Kind::Other, kFile, "Input/output error"},
         "A rendszer üzenete lent olvasható.\n\nEllenőrizze a fájlt és a mappáját, majd próbálja "
         "újra."},
        {Occasion::NoFolder,
         {Kind::NoHome, {}, "HOME is not set"},
         "A HOME környezeti változó nincs beállítva, vagy nem abszolút útvonal, ezért a program "
         "nem tudja, hol legyen a beállítások mappája.\n\nIndítsa a programot úgy, hogy a HOME a "
         "saját mappájának abszolút útvonala legyen (például /home/felhasználónév)."},
        {Occasion::NoFolder,
         {Kind::NoAppData, {}, "APPDATA is not set"},
         "Az APPDATA környezeti változó nincs beállítva, vagy nem abszolút útvonal, ezért a "
         "program nem tudja, hol legyen a beállítások mappája.\n\nIndítsa a programot úgy, hogy "
         "az APPDATA a felhasználó alkalmazásadat-mappájának abszolút útvonala legyen (például "
         "C:\\Users\\név\\AppData\\Roaming)."},
        {Occasion::NoFolder,
         {Kind::InTheWay, "/home/u/.local", "not a folder", Entry::File},
         "Az útvonalon mappa helyett egy fájl áll:\n/home/u/.local\n\nNevezze át vagy vigye "
         "máshová, ami az útban áll, majd indítsa újra a programot."},
        {Occasion::NoFolder,
         {Kind::InTheWay, "/home/u/.local/share/ravola", "a link to /gone, which does not exist",
          Entry::DanglingLink},
         "Az útvonalon mappa helyett egy nem létező helyre mutató hivatkozás "
         "áll:\n/home/u/.local/share/ravola\n\nNevezze át vagy vigye máshová, ami az útban áll, "
         "majd indítsa újra a programot."},
        {Occasion::NoFolder,
         {Kind::NoPermission, "/home/u", "Permission denied"},
         "A programnak nincs joga írni ebbe a mappába vagy belépni bele:\n/home/u\n\nEllenőrizze "
         "a mappa jogosultságait: a saját felhasználójának írási joga kell legyen benne."},
        {Occasion::NoFolder,
         {Kind::DiskFull, "/home/u", "Disk quota exceeded"},
         "Betelt a lemez, vagy elfogyott a felhasználó lemezkvótája.\nÉrintett hely:\n/home/u\n\n"
         "Szabadítson fel helyet a lemezen, vagy kérjen nagyobb kvótát."},
        {Occasion::NoFolderAtExit,
         {Kind::ReadOnly, "/home/u", "Read-only file system"},
         "A fájlrendszer, amelyen a mappa van, csak olvasható:\n/home/u\n\nCsatolja újra "
         "írhatóként a fájlrendszert, vagy kérje a rendszergazda segítségét."},
        {Occasion::NoFolder,
         {Kind::Other, "/home/u/.local/share/ravola", "Too many open files"},
         "A rendszer üzenete lent olvasható.\nÉrintett hely:\n/home/u/.local/share/ravola\n\n"
         "Ellenőrizze a beállítások mappáját, majd indítsa újra a programot."},
    };
    // Collects the kinds the table exercises. The final check expects one more than Other's value,
    // so, with enumerators numbered from zero, a new Kind placed before Other and left without a
    // case here fails it.
    std::set<Kind> covered;
    for (const Case& c : cases) {
        // Labels any failure in this iteration with the case's system message.
        SCOPED_TRACE(c.problem.detail);
        const SettingsNotice::Words words = SettingsNotice::compose(c.occasion, c.problem);
        const std::string said = Utf8::encode(words.text);
        const std::string tail = c.tail;
        // Guards the substr below: if said were shorter than tail, the unsigned subtraction would
        // wrap and substr would throw instead of reporting a mismatch.
        ASSERT_GE(said.size(), tail.size()) << said;
        EXPECT_EQ(said.substr(said.size() - tail.size()), tail) << said;
        // The system's words belong only in detail; for Kind::Other the text points the reader to
        // them instead of quoting them.
        EXPECT_EQ(said.find(c.problem.detail), std::string::npos) << said;
        // The detail passes through unchanged, byte for byte, from the problem.
        EXPECT_EQ(Utf8::encode(words.detail), c.problem.detail);
        covered.insert(c.problem.kind);
    }
    // For example, Other with the value 13 needs 14 distinct kinds in covered.
    EXPECT_EQ(covered.size(), static_cast<std::size_t>(Kind::Other) + 1);
}

// A path that is not UTF-8 is shown as the program shows other such texts,
// never dropped.
TEST(SettingsNotice, APathThatIsNotUtf8IsStillShown) {
    // The two lone high bytes in this path do not form valid UTF-8 sequences, so the path cannot
    // be passed through as it stands.
    const std::string said =
        text(Occasion::NotSaved, {Kind::DiskFull, "/home/\xE1rv\xED/ravola.ini", "x"});
    // The expectation is that those bytes come out as "á" and "í" rather than being lost. The
    // trailing newline checks that the path still ends its own line in the NotSaved lead.
    EXPECT_NE(said.find("/home/árví/ravola.ini\n"), std::string::npos) << said;
}

} // namespace
