// The rules of reading and saving ravola.ini, on a disk in memory: what is
// read, what a save may replace, links, backups, retries, leftovers and
// what each failure tells. The real disks are tested in posix/ and win32/.
#include "SettingsStorage.h"

#include "MemorySettingsDisk.h"
#include "PreferencesFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Kind = SettingsProblem::Kind;
using Entry = SettingsProblem::Entry;
using DiskKind = SettingsDisk::Kind;
using Error = SettingsDisk::Error;
using ReadResult = SettingsStorage::ReadResult;

// A path as the messages write it.
std::string text(const fs::path& path) {
    // u8string gives the path as UTF-8 bytes, and copying them into a std::string makes the text
    // byte for byte what the messages are compared with.
    const std::u8string bytes = path.u8string();
    return std::string(bytes.begin(), bytes.end());
}

// Each test gets a fresh in-memory disk and a storage working on it, with /d/ravola.ini as the
// settings file; `failure` is shared by every save a test makes, so loops reset it.
class SettingsStorageTest : public ::testing::Test {
protected:
    bool save(const std::string& bytes = "new") { return storage.save(file, bytes, failure); }
    // Only the file, and what `also` names.
    void expectOnly(std::vector<std::string> also = {}) {
        // The settings file is always expected, so callers name only the extra entries; the list
        // is sorted because it is compared as a whole with namesIn.
        also.push_back("ravola.ini");
        std::sort(also.begin(), also.end());
        EXPECT_EQ(disk.namesIn(dir), also);
    }

    MemorySettingsDisk disk;
    // Declared after `disk`, so the disk it is given is built first by member order.
    SettingsStorage storage{disk};
    const fs::path dir = fs::path("/d");
    const fs::path file = dir / "ravola.ini";
    // One byte over PreferencesFile::MAXSIZE, so big.substr(1) is exactly the largest file that is
    // read, and `big` itself is refused; the messages give the limit as 1024 KiB.
    const std::string big = std::string(PreferencesFile::MAXSIZE + 1, 'x');
    SettingsStorage::Failure failure;
};

TEST_F(SettingsStorageTest, WhatIsReadAndWhatIsRefused) {
    struct Case {
        const char* what;
        std::function<void(MemorySettingsDisk&)> make;
        ReadResult result;
        std::string message;
        SettingsProblem problem;
    };
    // A permission refused on open is Unreadable, not NoPermission; a folder is NotAFile with the
    // EISDIR text and Entry::Folder, and "nothing" is Missing with an empty message and problem,
    // so a missing file is no failure.
    const Case cases[] = {
        {"nothing", [](MemorySettingsDisk&) {}, ReadResult::Missing, "", {}},
        {"a file",
         [&](MemorySettingsDisk& d) { d.putFile(file, "Prefix=x\n"); },
         ReadResult::Read,
         "",
         {}},
        {"a file of the largest size",
         [&](MemorySettingsDisk& d) { d.putFile(file, big.substr(1)); },
         ReadResult::Read,
         "",
         {}},
        {"a larger file",
         [&](MemorySettingsDisk& d) { d.putFile(file, big); },
         ReadResult::Refused,
         "cannot read " + text(file) + ": it is larger than 1024 KiB",
         {Kind::TooLarge, SettingsProblem::realPath(file), "the file is larger than 1024 KiB"}},
        {"a folder",
         [&](MemorySettingsDisk& d) { d.putKind(file, DiskKind::Folder); },
         ReadResult::Refused,
         "cannot read " + text(file) + ": it is a directory",
         {Kind::NotAFile, SettingsProblem::realPath(file), std::strerror(EISDIR), Entry::Folder}},
        {"a file that may not be opened",
         [&](MemorySettingsDisk& d) {
             d.putFile(file, "");
             d.notOpened[file] = {EACCES, "Permission denied"};
         },
         ReadResult::Refused,
         "cannot open " + text(file) + ": Permission denied",
         {Kind::Unreadable, SettingsProblem::realPath(file), "Permission denied"}},
        {"a failed read",
         [&](MemorySettingsDisk& d) {
             d.putFile(file, "");
             d.readFails[file] = {EIO, "Input/output error"};
         },
         ReadResult::Refused,
         "cannot read " + text(file) + ": Input/output error",
         {Kind::Other, SettingsProblem::realPath(file), "Input/output error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reads from its own disk, so nothing one case put down is seen by the next.
        MemorySettingsDisk fresh;
        c.make(fresh);
        std::string bytes;
        SettingsStorage::Failure refusal;
        EXPECT_EQ(SettingsStorage(fresh).read(file, bytes, refusal), c.result);
        EXPECT_EQ(refusal.message, c.message);
        EXPECT_EQ(refusal.problem, c.problem);
        if (c.result == ReadResult::Read) {
            // bytesAt gives an optional, so == is false when nothing is at the path and otherwise
            // compares the bytes held there.
            EXPECT_TRUE(bytes == *fresh.bytesAt(file));
        }
    }
}

TEST_F(SettingsStorageTest, ASaveOfAReadableFileTakesTheseSteps) {
    // Owner 1000 and mode 0640 are checked below; the middle value is given but not checked.
    const SettingsDisk::Access access{1000, 100, 0640};
    disk.putFile(file, "old", access);
    ASSERT_TRUE(save()) << failure.message;
    EXPECT_EQ(disk.bytesAt(file), "new");
    expectOnly();
    // A first look, the exclusive and then the shared lock, the read, the new file's creation,
    // then release before the access is set, the write, a second look and the replacement; tests
    // below hook the second look (onLook's 1) to change the file just before it is replaced.
    const std::vector<std::string> steps = {
        "look ravola.ini", "lock exclusive", "lock shared", "read ravola.ini", "create",
        "release",         "access",         "write",       "look ravola.ini", "replace ravola.ini",
    };
    EXPECT_EQ(disk.steps, steps);
    // The new file gets the owner and mode of the file as it was first seen.
    ASSERT_TRUE(disk.accessGiven && disk.accessGiven->access);
    EXPECT_EQ(disk.accessGiven->access->mode, 0640u);
    EXPECT_EQ(disk.accessGiven->access->owner, 1000u);
    // Its name is "<file>.tmp-<digits>".
    ASSERT_EQ(disk.created.size(), 1u);
    const std::string made = text(disk.created[0].filename());
    // A prefix test, as rfind from 0 finds it only at the start; "ravola.ini.tmp-" is 15
    // characters, so npos from 15 means every character after it is a digit.
    EXPECT_EQ(made.rfind("ravola.ini.tmp-", 0), 0u) << made;
    EXPECT_EQ(made.find_first_not_of("0123456789", 15), std::string::npos) << made;
}

TEST_F(SettingsStorageTest, OnlyARegularFileOrNothingIsReplaced) {
    struct Case {
        DiskKind kind;
        std::string words; // empty: replaced
        Entry entry;
    };
    // A missing name or a regular file is replaced; everything else is refused with its words and
    // Entry, and character and block devices both give Entry::Device.
    const Case cases[] = {
        {DiskKind::Missing, "", Entry::Unknown},
        {DiskKind::File, "", Entry::Unknown},
        {DiskKind::Folder, "a folder", Entry::Folder},
        {DiskKind::Pipe, "a named pipe", Entry::Pipe},
        {DiskKind::CharacterDevice, "a character device", Entry::Device},
        {DiskKind::BlockDevice, "a block device", Entry::Device},
        {DiskKind::Device, "a device", Entry::Device},
        {DiskKind::Socket, "a socket", Entry::Socket},
        {DiskKind::Link, "a link", Entry::Unknown},
        {DiskKind::Unknown, "of an unknown kind", Entry::Unknown},
    };
    for (const Case& c : cases) {
        // What stands there at the start, and what is put there during the
        // save, just before the replacement.
        for (const bool during : {false, true}) {
            SCOPED_TRACE(c.words + (during ? " put there during the save" : ""));
            // startOver clears the disk; failure and onLook are reset as well, so a message or a
            // hook from the previous case cannot count here.
            disk.startOver();
            failure = {};
            disk.onLook = nullptr;
            const auto make = [&] {
                if (c.kind == DiskKind::File) {
                    disk.putFile(file, "old");
                } else if (c.kind != DiskKind::Missing) {
                    disk.putKind(file, c.kind);
                }
            };
            if (during) {
                // The second look comes after the read and the new file's creation, so the refusal
                // must also take the new file away, which expectOnly checks.
                disk.onLook = [&](int looked) {
                    if (looked == 1) {
                        make();
                    }
                };
            } else {
                make();
            }
            if (c.words.empty()) {
                EXPECT_TRUE(save()) << failure.message;
                EXPECT_EQ(disk.bytesAt(file), "new");
                expectOnly();
                continue;
            }
            EXPECT_FALSE(save());
            EXPECT_EQ(failure.message, "not replacing " + text(file) +
                                           ": it is not a regular file (it is " + c.words + ")");
            EXPECT_EQ(failure.problem,
                      (SettingsProblem{Kind::NotAFile, SettingsProblem::realPath(file),
                                       "not a regular file: " + c.words, c.entry}));
            // What stands at the name is left as it is, of the same kind.
            EXPECT_EQ(disk.nodes.at(file).kind, c.kind);
            expectOnly();
        }
    }
}

TEST_F(SettingsStorageTest, LinksAreFollowedToWhereTheirChainEnds) {
    // ravola.ini -> ../dotfiles/ravola.ini -> /elsewhere/kept.ini
    disk.putLink(file, fs::path("..") / "dotfiles" / "ravola.ini");
    // The first link's relative target is joined to the link's own folder without removing "..",
    // so the second link is put down under that same unnormalized path.
    const fs::path middle = dir / ".." / "dotfiles" / "ravola.ini";
    const fs::path last = fs::path("/elsewhere") / "kept.ini";
    disk.putLink(middle, last);
    ASSERT_TRUE(save()) << failure.message;
    // The new bytes land at the end of the chain, while both links stay links.
    EXPECT_EQ(disk.bytesAt(last), "new");
    EXPECT_EQ(disk.nodes.at(file).kind, DiskKind::SymbolicLink);
    EXPECT_EQ(disk.nodes.at(middle).kind, DiskKind::SymbolicLink);

    struct Case {
        const char* what;
        std::function<void()> make;
        std::string message;
        SettingsProblem problem;
    };
    const fs::path loop = dir / "loop.ini";
    // A loop is told against the file that was asked for, with ELOOP's text and Kind::Other; a
    // link that cannot be read is told against that link and is Unreadable.
    const Case cases[] = {
        {"a loop",
         [&] {
             disk.putLink(file, "loop.ini");
             disk.putLink(loop, "ravola.ini");
         },
         "cannot follow " + text(dir / "ravola.ini") + ": too many levels of symbolic links",
         SettingsProblem::fromError(ELOOP, Kind::Other, dir / "ravola.ini")},
        {"a link that cannot be read",
         [&] {
             disk.putLink(file, "loop.ini");
             disk.linkFails[loop] = {EACCES, "Permission denied"};
         },
         "cannot follow " + text(loop) + ": Permission denied",
         {Kind::Unreadable, SettingsProblem::realPath(loop), "Permission denied"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk.startOver();
        c.make();
        EXPECT_FALSE(save());
        EXPECT_EQ(failure.message, c.message);
        EXPECT_EQ(failure.problem, c.problem);
        // The chain is followed before anything is created, so a failed chain leaves no new file.
        EXPECT_TRUE(disk.created.empty());
    }
}

TEST_F(SettingsStorageTest, AFileThatWasNotReadIsKeptUnderTheFirstFreeName) {
    // The backup name alone, as it appears among the names in the folder.
    const auto backup = [&](int number) {
        return text(PreferencesFile::backupPath(file.filename(), number));
    };
    struct Case {
        const char* what;
        std::vector<int> taken;
        int chosen;
    };
    // The lowest free number is chosen, so a gap at 1 is filled, and a later taken number leaves 0
    // free; taken backups keep their bytes.
    const Case cases[] = {
        {"none taken", {}, 0}, {"the first taken", {0}, 1},   {"two taken", {0, 1}, 2},
        {"a gap", {0, 2}, 1},  {"a later one taken", {1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk.startOver();
        // Too large to be read, so the save keeps it aside instead of writing over it.
        disk.putFile(file, big);
        std::vector<std::string> names;
        for (const int number : c.taken) {
            disk.putFile(PreferencesFile::backupPath(file, number), "older");
            names.push_back(backup(number));
        }
        ASSERT_TRUE(save()) << failure.message;
        EXPECT_EQ(disk.bytesAt(file), "new");
        EXPECT_TRUE(disk.bytesAt(PreferencesFile::backupPath(file, c.chosen)) == big);
        for (const int number : c.taken) {
            EXPECT_EQ(disk.bytesAt(PreferencesFile::backupPath(file, number)), "older");
        }
        names.push_back(backup(c.chosen));
        expectOnly(names);
    }
    // A file that may not be read is kept the same way.
    disk.startOver();
    disk.putFile(file, "mine");
    disk.notOpened[file] = {EACCES, "Permission denied"};
    ASSERT_TRUE(save()) << failure.message;
    // backupPath without a number gives the same name as number 0, "ravola.ini.bak".
    EXPECT_EQ(disk.bytesAt(PreferencesFile::backupPath(file)), "mine");
}

TEST_F(SettingsStorageTest, WhatTheRecognizerRefusesIsNotReadAndIsKeptAside) {
    // Here a file of the kind has an equals sign somewhere.
    SettingsStorage recognizing(
        disk, [](std::string_view bytes) { return bytes.find('=') != std::string_view::npos; });
    struct Case {
        std::string bytes;
        bool recognized;
    };
    for (const Case& c : {Case{"a=b", true}, Case{"junk", false}}) {
        SCOPED_TRACE(c.bytes);
        disk.startOver();
        disk.putFile(file, c.bytes);
        std::string bytes;
        SettingsStorage::Failure refusal;
        if (c.recognized) {
            EXPECT_EQ(recognizing.read(file, bytes, refusal), ReadResult::Read);
            EXPECT_EQ(bytes, c.bytes);
        } else {
            EXPECT_EQ(recognizing.read(file, bytes, refusal), ReadResult::Refused);
            // The recognizer answers only yes or no, so this reason is the same for any refused
            // file.
            const std::string why = "no line of it is a setting in UTF-8, UTF-16 or Windows-1250";
            EXPECT_EQ(refusal.message,
                      "cannot read " + text(file) + ": it is not a settings file (" + why + ")");
            EXPECT_EQ(refusal.problem,
                      (SettingsProblem{Kind::NotSettings, SettingsProblem::realPath(file), why}));
        }
        // A save after a refused read keeps the unrecognized bytes as ravola.ini.bak; a recognized
        // file is replaced with no backup.
        ASSERT_TRUE(recognizing.save(file, "new", failure)) << failure.message;
        EXPECT_EQ(disk.bytesAt(file), "new");
        if (c.recognized) {
            expectOnly();
        } else {
            EXPECT_EQ(disk.bytesAt(PreferencesFile::backupPath(file)), c.bytes);
            expectOnly({"ravola.ini.bak"});
        }
    }
    // Without a recognizer every file is read.
    disk.startOver();
    disk.putFile(file, "junk");
    std::string bytes;
    SettingsStorage::Failure refusal;
    // The fixture's storage is made without a recognizer.
    EXPECT_EQ(storage.read(file, bytes, refusal), ReadResult::Read);
}

TEST_F(SettingsStorageTest, WhatASaveWritesIsMadeFromWhatTheFileHoldsThen) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::optional<std::string> given; // to the composer
        bool kept;                        // aside, as a backup
    };
    // The composer gets the current bytes only when the file was read; a file too large or not
    // readable gives it null, and such a file is kept aside as ravola.ini.bak.
    const Case cases[] = {
        {"no file", [] {}, std::nullopt, false},
        {"a file", [&] { disk.putFile(file, "old"); }, "old", false},
        {"a file too large", [&] { disk.putFile(file, big); }, std::nullopt, true},
        {"a file that may not be read",
         [&] {
             disk.putFile(file, "mine");
             disk.notOpened[file] = {EACCES, "Permission denied"};
         },
         std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk.startOver();
        disk.notOpened.clear();
        c.make();
        std::vector<std::optional<std::string>> given;
        const auto compose = [&](const std::string* current) {
            given.push_back(current ? std::optional<std::string>(*current) : std::nullopt);
            // For "a file" this gives "made from old"; with no bytes, "made from nothing".
            return "made from " + (current ? *current : std::string("nothing"));
        };
        ASSERT_TRUE(storage.save(file, compose, failure)) << failure.message;
        // The composer is called exactly once per save.
        ASSERT_EQ(given.size(), 1u);
        EXPECT_TRUE(given[0] == c.given);
        EXPECT_EQ(disk.bytesAt(file), "made from " + c.given.value_or("nothing"));
        if (c.kept) {
            expectOnly({"ravola.ini.bak"});
        } else {
            expectOnly();
        }
    }
}

TEST_F(SettingsStorageTest, WhenNoBackupCanBeMadeTheFileStaysAsItWas) {
    // Each message first says the file was not read and why, then why no backup could be made.
    const std::string notRead = "not replacing " + text(file) +
                                ", which was not read (cannot read " + text(file) +
                                ": it is larger than 1024 KiB): ";
    const fs::path first = PreferencesFile::backupPath(file);
    const fs::path third = PreferencesFile::backupPath(file, 2);
    struct Case {
        const char* what;
        int taken; // the backup names taken, from the first
        std::optional<Error> refused;
        std::string message;
        SettingsProblem problem;
    };
    // Backup names run from number 0 to MAXBACKUPS - 1; the message names the first two and the
    // last, and the detail the first and the last.
    const int all = PreferencesFile::MAXBACKUPS;
    const Case cases[] = {
        {"every name taken",
         all,
         std::nullopt,
         text(first) + " and " + text(PreferencesFile::backupPath(file, 1)) + " to " +
             text(PreferencesFile::backupPath(file, all - 1)) +
             " already exist; move some of them away",
         {Kind::BackupsTaken, SettingsProblem::realPath(file),
          "ravola.ini.bak to ravola.ini.bak.99 already exist"}},
        {"no permission to make the third",
         2,
         Error{EACCES, "Permission denied"},
         "cannot create " + text(third) + ": Permission denied",
         {Kind::NoPermission, SettingsProblem::realPath(file), "Permission denied"}},
        {"no hard links",
         0,
         Error{EPERM, "Operation not permitted"},
         "cannot create " + text(first) + ": Operation not permitted",
         {Kind::Other, SettingsProblem::realPath(file), "Operation not permitted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk.startOver();
        disk.putFile(file, big);
        for (int number = 0; number < c.taken; ++number) {
            disk.putFile(PreferencesFile::backupPath(file, number), std::to_string(number));
        }
        disk.keepFails = c.refused;
        EXPECT_FALSE(save());
        EXPECT_EQ(failure.message, notRead + c.message);
        EXPECT_EQ(failure.problem, c.problem);
        EXPECT_TRUE(disk.bytesAt(file) == big);
        // Only the file and the backups put down before the save remain: no backup and no new file
        // is left.
        EXPECT_EQ(disk.nodes.size(), static_cast<std::size_t>(c.taken + 1)) << "nothing new";
    }
}

TEST_F(SettingsStorageTest, AFailedReplacementTakesItsBackupBackWhileItIsTheSameFile) {
    const fs::path backup = PreferencesFile::backupPath(file);
    const std::string refused = "cannot replace " + text(file) + ": Read-only file system";
    struct Case {
        const char* what;
        bool changed; // something else is put at the file during the save
        bool replaceFails;
        std::string message;
        bool kept;
    };
    // When the replacement fails and the file is still the one that was set aside, the backup is
    // taken back and no .bak remains; when something else took its place, the backup stays and the
    // message says where it is kept.
    const Case cases[] = {
        {"the replacement fails", false, true, refused, false},
        {"another file took its place", true, true,
         refused + " (the file that was not read is kept as " + text(backup) + ")", true},
        {"a pipe took its place", true, false,
         "not replacing " + text(file) +
             ": it is not a regular file (it is a named pipe) (the file that was not read is "
             "kept as " +
             text(backup) + ")",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk.startOver();
        disk.putFile(file, big);
        disk.replaceFails = c.replaceFails
                                ? std::optional<Error>(Error{EROFS, "Read-only file system"})
                                : std::nullopt;
        disk.onLook = [&](int looked) {
            if (looked == 1 && c.changed) {
                if (c.replaceFails) {
                    disk.putFile(file, "someone else's");
                } else {
                    // The pipe is refused as not a regular file before any replacement is tried,
                    // and the backup is kept.
                    disk.putKind(file, DiskKind::Pipe);
                }
            }
        };
        EXPECT_FALSE(save());
        EXPECT_EQ(failure.message, c.message);
        EXPECT_EQ(disk.bytesAt(backup).has_value(), c.kept);
        EXPECT_TRUE(!c.kept || disk.bytesAt(backup) == big);
        if (!c.changed) {
            // Only when nothing was put at the file is the original sure to be back there.
            EXPECT_TRUE(disk.bytesAt(file) == big);
        }
        expectOnly(c.kept ? std::vector<std::string>{"ravola.ini.bak"}
                          : std::vector<std::string>{});
    }
}

TEST_F(SettingsStorageTest, WhatIsBusyIsTriedAgainForAWhile) {
    const int retries = SettingsStorage::RETRIES;
    struct Case {
        const char* what;
        int sharedBusy;
        int replaceBusy;
        bool saved;
        bool released; // the folder's lock was taken, and given back
        std::size_t pauses;
    };
    // Busy counts how many answers are busy before one succeeds: RETRIES busy answers give RETRIES
    // pauses and a save. One more on the folder's lock still saves, but without the lock, so there
    // is no release; one more on the file fails the save.
    const Case cases[] = {
        {"nothing busy", 0, 0, true, true, 0},
        {"the folder's lock, until the last retry", retries, 0, true, true,
         static_cast<std::size_t>(retries)},
        {"the folder's lock, for longer: saved unlocked", retries + 1, 0, true, false,
         static_cast<std::size_t>(retries)},
        {"the file, until the last retry", 0, retries, true, true,
         static_cast<std::size_t>(retries)},
        {"the file, for longer", 0, retries + 1, false, true, static_cast<std::size_t>(retries)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettingsDisk fresh;
        fresh.putFile(file, "old");
        fresh.sharedBusy = c.sharedBusy;
        fresh.replaceBusy = c.replaceBusy;
        SettingsStorage::Failure told;
        EXPECT_EQ(SettingsStorage(fresh).save(file, "new", told), c.saved);
        EXPECT_EQ(std::count(fresh.steps.begin(), fresh.steps.end(), "release"),
                  c.released ? 1 : 0);
        EXPECT_EQ(fresh.pauses.size(), c.pauses);
        // Every pause is PAUSE long.
        EXPECT_EQ(std::count(fresh.pauses.begin(), fresh.pauses.end(), SettingsStorage::PAUSE),
                  static_cast<std::ptrdiff_t>(c.pauses));
        EXPECT_EQ(fresh.bytesAt(file), c.saved ? "new" : "old");
        // Even a failed replacement leaves no new file in the folder.
        EXPECT_EQ(fresh.namesIn(dir), std::vector<std::string>{"ravola.ini"});
        if (!c.saved) {
            // The busy file's last answer is told as NoPermission, with "Access is denied" as its
            // text.
            EXPECT_EQ(told.message, "cannot replace " + text(file) + ": Access is denied");
            EXPECT_EQ(told.problem,
                      (SettingsProblem{Kind::NoPermission, SettingsProblem::realPath(file),
                                       "Access is denied"}));
        }
    }
}

TEST_F(SettingsStorageTest, ANewFileTakesAnotherNumberWhileItsNameIsTaken) {
    struct Case {
        int taken; // how many names are taken
        std::optional<Error> refused;
        std::size_t tried; // names
        bool saved;
        std::string detail;
        Kind kind;
    };
    // createTaken makes that many names refuse as taken: 7 taken gives a save on the eighth name,
    // 8 taken gives up after eight names with "File exists" and Kind::Other; EACCES and ENOSPC
    // stop at the first name with NoPermission and DiskFull.
    const Case cases[] = {
        {7, std::nullopt, 8, true, "", Kind::Other},
        {8, std::nullopt, 8, false, "File exists", Kind::Other},
        {0, Error{EACCES, "Permission denied"}, 1, false, "Permission denied", Kind::NoPermission},
        {0, Error{ENOSPC, "No space left on device"}, 1, false, "No space left on device",
         Kind::DiskFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        MemorySettingsDisk fresh;
        fresh.createTaken = c.taken;
        fresh.createFails = c.refused;
        SettingsStorage::Failure told;
        EXPECT_EQ(SettingsStorage(fresh).save(file, "new", told), c.saved);
        EXPECT_EQ(fresh.created.size(), c.tried);
        if (c.saved) {
            continue;
        }
        // The new file's name is told on standard error alone.
        EXPECT_EQ(told.message, "cannot create " + text(fresh.created.back()) + ": " + c.detail);
        EXPECT_EQ(told.problem,
                  (SettingsProblem{c.kind, SettingsProblem::realPath(file), c.detail}));
        // The settings file did not exist, so a failed creation leaves the disk empty.
        EXPECT_TRUE(fresh.nodes.empty());
    }
}

TEST_F(SettingsStorageTest, AFailedWriteTellsTheFileAndLeavesItAsItWas) {
    struct Case {
        const char* what;
        std::optional<Error> access;
        std::optional<Error> write;
        std::string message; // before the new file's name
        Kind kind;
    };
    // A failed permission setting with EPERM is Other; a failed write is DiskFull for ENOSPC and
    // ReadOnly for EROFS.
    const Case cases[] = {
        {"the permissions", Error{EPERM, "Operation not permitted"}, std::nullopt,
         "cannot set the permissions of ", Kind::Other},
        {"a full disk", std::nullopt, Error{ENOSPC, "No space left on device"}, "cannot write ",
         Kind::DiskFull},
        {"a read-only disk", std::nullopt, Error{EROFS, "Read-only file system"}, "cannot write ",
         Kind::ReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk.startOver();
        disk.putFile(file, "old");
        disk.accessFails = c.access;
        disk.writeFails = c.write;
        EXPECT_FALSE(save());
        // Each case makes exactly one of the two steps fail.
        const Error& error = c.access ? *c.access : *c.write;
        EXPECT_EQ(failure.message, c.message + text(disk.created.back()) + ": " + error.text);
        EXPECT_EQ(failure.problem,
                  (SettingsProblem{c.kind, SettingsProblem::realPath(file), error.text}));
        EXPECT_EQ(disk.bytesAt(file), "old");
        expectOnly();
    }
}

TEST_F(SettingsStorageTest, OnlyTheFilesOwnLeftoversAreOfferedAndOnlyUnderTheFoldersLock) {
    // A leftover is the file's exact name, "tmp-" and one or more digits, in the same folder; an
    // empty or non-digit suffix, another file's name, other case, a longer suffix or an extra
    // prefix is someone else's.
    const std::vector<std::string> leftovers = {"ravola.ini.tmp-0", "ravola.ini.tmp-1234567"};
    const std::vector<std::string> others = {
        "ravola.ini.tmp-", "ravola.ini.tmp-12a", "ravola.ini.tmp-x",      "other.ini.tmp-1234",
        "ravola.ini.bak",  "Ravola.ini.tmp-5",   "ravola.ini.tmp-99.old", "xravola.ini.tmp-1"};
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "the lock taken" : "the lock busy");
        disk.startOver();
        // With the exclusive lock busy, nothing is offered and the leftovers stay, but the save
        // still succeeds.
        disk.exclusiveBusy = !locked;
        for (const std::string& name : leftovers) {
            disk.putFile(dir / name, "half a save");
        }
        for (const std::string& name : others) {
            disk.putFile(dir / name, "someone else's");
        }
        disk.putFile(dir / "elsewhere" / "ravola.ini.tmp-1", "another folder's");
        ASSERT_TRUE(save()) << failure.message;
        std::vector<std::string> offered;
        for (const std::string& step : disk.steps) {
            // "offer " is six characters, so substr(6) leaves the name.
            if (step.rfind("offer ", 0) == 0) {
                offered.push_back(step.substr(6));
            }
        }
        EXPECT_EQ(offered, locked ? leftovers : std::vector<std::string>{});
        std::vector<std::string> expected = others;
        if (!locked) {
            expected.insert(expected.end(), leftovers.begin(), leftovers.end());
        }
        // When the lock was taken, the offered leftovers are gone from the folder and only the
        // others remain.
        expectOnly(expected);
        // A leftover's name in another folder is not touched.
        EXPECT_EQ(disk.bytesAt(dir / "elsewhere" / "ravola.ini.tmp-1"), "another folder's");
    }
}

} // namespace
