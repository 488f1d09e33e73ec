/*
 * Builds the Hungarian text of a settings notice from an occasion and a SettingsProblem. compose
 * joins three parts with a blank line between each. lead says what happened and, for the file
 * occasions, names the file on a line of its own. reason explains the problem's kind, and hint
 * says what to do. The two folder occasions change where reason names the path and which fallback
 * hint is given.
 */
#include "SettingsNotice.h"

#include "NumberText.h"
#include "PreferencesFile.h"

namespace {

using Kind = SettingsProblem::Kind;
using Entry = SettingsProblem::Entry;
using Occasion = SettingsNotice::Occasion;

// A path as the user reads it: its bytes as UTF-8, or else as the program
// reads its other texts.
std::u16string shown(const std::filesystem::path& path) {
    // Uses the same decoder that compose applies to the problem's detail text.
    return PreferencesFile::decode(path.string());
}

bool aboutTheFolder(Occasion occasion) {
    return occasion == Occasion::NoFolder || occasion == Occasion::NoFolderAtExit;
}

// What happened, with the file on a line of its own.
std::u16string lead(Occasion occasion, const SettingsProblem& problem) {
    switch (occasion) {
    case Occasion::NotRead: {
        std::u16string text = u"A beállításokat nem sikerült beolvasni ebből a fájlból:\n" +
                              shown(problem.path) + u"\nA program az alapbeállításokkal indul.";
        // Only an unreadable, oversized or non-settings file gets the sentence that the exit keeps
        // it under a .bak name; every other kind leaves that sentence out.
        if (problem.kind == Kind::Unreadable || problem.kind == Kind::TooLarge ||
            problem.kind == Kind::NotSettings) {
            text += u" Kilépéskor a fájl .bak végű néven megmarad mellette, és a program új "
                    u"beállítási fájlt ír.";
        }
        return text;
    }
    case Occasion::NotSaved:
        return u"A beállításokat nem sikerült menteni ebbe a fájlba:\n" + shown(problem.path) +
               u"\nA korábbi fájl (ha volt) nem változott.";
    case Occasion::NoFolder:
        return u"A beállítások mappáját nem sikerült előkészíteni, ezért ebben a futásban a "
               u"beállítások nem menthetők.";
    case Occasion::NoFolderAtExit:
        return u"A beállításokat nem sikerült menteni, mert induláskor nem sikerült előkészíteni "
               u"a mappájukat.";
    }
    // This is reached only for a value outside the four enumerators; the lead is then empty, and
    // the text begins with the blank lines.
    return {};
}

std::u16string entryName(Entry entry) {
    switch (entry) {
    case Entry::Folder:
        return u"egy mappa";
    case Entry::Pipe:
        return u"egy csővezeték (named pipe)";
    case Entry::Device:
        return u"egy eszközfájl";
    case Entry::Socket:
        return u"egy socket";
    case Entry::File:
        return u"egy fájl";
    case Entry::DanglingLink:
        return u"egy nem létező helyre mutató hivatkozás";
    case Entry::Unknown:
        break;
    }
    // Unknown, and any value outside the enum, ends here as the generic "valami más" (something
    // else).
    return u"valami más";
}

// Why, in the user's words. About the settings folder, the place concerned
// comes with it; about the file, the lead has named it.
std::u16string reason(Occasion occasion, const SettingsProblem& problem) {
    const bool folder = aboutTheFolder(occasion);
    // place is empty without a path, or else the path on a new line; the folder sentences that end
    // in a colon then end on the bare colon.
    const std::u16string place = problem.path.empty() ? u"" : u"\n" + shown(problem.path);
    switch (problem.kind) {
    case Kind::Unreadable:
        return u"A programnak nincs joga olvasni a fájlt.";
    case Kind::TooLarge:
        // The integer division rounds down: a MAXSIZE of 3 145 728 bytes reads 3 MiB, and 3 500
        // 000 bytes also reads 3.
        return u"A fájl nagyobb " +
               NumberText::decimal(static_cast<int>(PreferencesFile::MAXSIZE / (1024 * 1024))) +
               u" MiB-nál, ezért nem lehet beállítási fájl.";
    case Kind::NotSettings:
        return u"A fájl egyetlen sora sem beállítás, sem UTF-8, sem UTF-16 (Unicode), sem "
               u"Windows-1250 kódolásban olvasva, ezért nem lehet beállítási fájl.";
    case Kind::NotAFile:
        return u"A fájl helyén " + entryName(problem.entry) + u" áll, nem közönséges fájl.";
    case Kind::NoPermission:
        // For the folder occasions the place shown is the path itself; for the file occasions it
        // is the path's parent, the file's folder.
        if (folder) {
            return u"A programnak nincs joga írni ebbe a mappába vagy belépni bele:" + place;
        }
        return u"A programnak nincs joga írni a fájl mappájába:\n" +
               shown(problem.path.parent_path());
    case Kind::DiskFull:
        // The affected place is added only about the folder, because for a file the lead has
        // already named it.
        return u"Betelt a lemez, vagy elfogyott a felhasználó lemezkvótája." +
               (folder ? u"\nÉrintett hely:" + place : u"");
    case Kind::ReadOnly:
        return folder ? u"A fájlrendszer, amelyen a mappa van, csak olvasható:" + place
                      : u"A fájlrendszer, amelyen a fájl van, csak olvasható.";
    case Kind::BackupsTaken: {
        // The backup names are built from the file name alone, and the range shown runs from
        // backupPath(name) to the name with index MAXBACKUPS - 1.
        const std::filesystem::path name = problem.path.filename();
        return u"A program a fájlt nem tudta beolvasni, ezért mentés előtt félretenné, de mind a " +
               NumberText::decimal(PreferencesFile::MAXBACKUPS) + u" biztonsági név foglalt (" +
               shown(PreferencesFile::backupPath(name)) + u" … " +
               shown(PreferencesFile::backupPath(name, PreferencesFile::MAXBACKUPS - 1)) + u").";
    }
    case Kind::NoHome:
        return u"A HOME környezeti változó nincs beállítva, vagy nem abszolút útvonal, ezért a "
               u"program nem tudja, hol legyen a beállítások mappája.";
    case Kind::NoAppData:
        // Windows names the user's folder for programs' settings in APPDATA.
        return u"Az APPDATA környezeti változó nincs beállítva, vagy nem abszolút útvonal, ezért "
               u"a program nem tudja, hol legyen a beállítások mappája.";
    case Kind::InTheWay:
        // An unknown entry is named as a file here, not as "something else".
        return u"Az útvonalon mappa helyett " +
               entryName(problem.entry == Entry::Unknown ? Entry::File : problem.entry) + u" áll:" +
               place;
    case Kind::Other:
        break;
    }
    // Other, and any kind outside the enum, point to the system message shown below the text; the
    // place is added only for the folder occasions with a non-empty path.
    return u"A rendszer üzenete lent olvasható." +
           (folder && !place.empty() ? u"\nÉrintett hely:" + place : u"");
}

// What the user can do: one short hint for each kind of failure.
std::u16string hint(Occasion occasion, const SettingsProblem& problem) {
    switch (problem.kind) {
    case Kind::Unreadable:
        return u"Ellenőrizze a fájl jogosultságait: a saját felhasználójának olvasnia és írnia "
               u"kell tudni (például: chmod u+rw).";
    case Kind::TooLarge:
        return u"Nézze meg, mi került a fájlba; ha nem a beállítások, nevezze át vagy törölje.";
    case Kind::NotSettings:
        return u"Nézze meg, mi került a fájlba. Ha szövegszerkesztőben írta, mentse UTF-8 vagy "
               u"Unicode kódolással, soronként kulcs=érték alakban.";
    case Kind::NotAFile:
        // Folder, Pipe and Device each get their own advice, and the Device advice supposes a link
        // to a device. Socket, File, DanglingLink and Unknown share the default advice.
        switch (problem.entry) {
        case Entry::Folder:
            return u"Nevezze át vagy vigye máshová a mappát, hogy a program a helyére közönséges "
                   u"fájlt írhasson.";
        case Entry::Pipe:
            return u"Törölje a csővezetéket (vagy nevezze át), hogy a program a helyére "
                   u"közönséges fájlt írhasson.";
        case Entry::Device:
            return u"Ha a beállítási fájl egy ide mutató hivatkozás, törölje a hivatkozást, hogy "
                   u"a program közönséges fájlt írhasson a helyére.";
        default:
            return u"Távolítsa el vagy nevezze át, hogy a program a helyére közönséges fájlt "
                   u"írhasson.";
        }
    case Kind::NoPermission:
        return u"Ellenőrizze a mappa jogosultságait: a saját felhasználójának írási joga kell "
               u"legyen benne.";
    case Kind::DiskFull:
        return u"Szabadítson fel helyet a lemezen, vagy kérjen nagyobb kvótát.";
    case Kind::ReadOnly:
        return u"Csatolja újra írhatóként a fájlrendszert, vagy kérje a rendszergazda "
               u"segítségét.";
    case Kind::BackupsTaken:
        return u"Vigyen máshová vagy töröljön néhány régi .bak másolatot a fájl mappájából, és "
               u"mentsen újra.";
    case Kind::NoHome:
        return u"Indítsa a programot úgy, hogy a HOME a saját mappájának abszolút útvonala "
               u"legyen (például /home/felhasználónév).";
    case Kind::NoAppData:
        return u"Indítsa a programot úgy, hogy az APPDATA a felhasználó alkalmazásadat-mappájának "
               u"abszolút útvonala legyen (például C:\\Users\\név\\AppData\\Roaming).";
    case Kind::InTheWay:
        return u"Nevezze át vagy vigye máshová, ami az útban áll, majd indítsa újra a programot.";
    case Kind::Other:
        break;
    }
    // Kinds without their own hint fall back by occasion: for the folder occasions, check the
    // folder and restart; otherwise check the file and retry.
    return aboutTheFolder(occasion)
               ? u"Ellenőrizze a beállítások mappáját, majd indítsa újra a programot."
               : u"Ellenőrizze a fájlt és a mappáját, majd próbálja újra.";
}

} // namespace

SettingsNotice::Words SettingsNotice::compose(Occasion occasion, const SettingsProblem& problem) {
    // The detail is decoded apart from the text and kept out of it.
    return {lead(occasion, problem) + u"\n\n" + reason(occasion, problem) + u"\n\n" +
                hint(occasion, problem),
            PreferencesFile::decode(problem.detail)};
}
