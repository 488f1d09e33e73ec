#include "SettingsStorage.h"

#include "PreferencesFile.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace {

namespace fs = std::filesystem;
using Kind = SettingsProblem::Kind;
using Entry = SettingsProblem::Entry;
using Failure = SettingsStorage::Failure;
using Disk = SettingsDisk;

// A path as UTF-8, for the messages.
std::string describe(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The failure of a call: "<what> <path>: <the system's words>", and the
// problem it stands for (`denied` for a refused permission) with the
// settings file that the user knows, `file`.
Failure failedCall(const std::string& what, const fs::path& path, const Disk::Error& error,
                   Kind denied, const fs::path& file) {
    return {what + " " + describe(path) + ": " + error.text,
            {SettingsProblem::kindOfError(error.number, denied), SettingsProblem::realPath(file),
             error.text}};
}

// What kind of entry stands where a regular file should, for a message.
std::string kindWords(Disk::Kind kind) {
    switch (kind) {
    case Disk::Kind::Folder:
        return "a folder";
    case Disk::Kind::Pipe:
        return "a named pipe";
    case Disk::Kind::CharacterDevice:
        return "a character device";
    case Disk::Kind::BlockDevice:
        return "a block device";
    case Disk::Kind::Device:
        return "a device";
    case Disk::Kind::Socket:
        return "a socket";
    case Disk::Kind::SymbolicLink:
        return "a symbolic link";
    case Disk::Kind::Link:
        return "a link";
    default:
        return "of an unknown kind";
    }
}

// The same for the user's message.
Entry entryOf(Disk::Kind kind) {
    switch (kind) {
    case Disk::Kind::Folder:
        return Entry::Folder;
    case Disk::Kind::Pipe:
        return Entry::Pipe;
    case Disk::Kind::CharacterDevice:
    case Disk::Kind::BlockDevice:
    case Disk::Kind::Device:
        return Entry::Device;
    case Disk::Kind::Socket:
        return Entry::Socket;
    default:
        return Entry::Unknown;
    }
}

Failure notRegular(const fs::path& target, Disk::Kind kind) {
    const std::string words = kindWords(kind);
    return {"not replacing " + describe(target) + ": it is not a regular file (it is " + words +
                ")",
            {Kind::NotAFile, SettingsProblem::realPath(target), "not a regular file: " + words,
             entryOf(kind)}};
}

// Whether `entry` is named "<name>.tmp-<digits>", as saves name their
// temporary files.
bool isTemporaryName(const fs::path& entry, const fs::path& name) {
    const std::u8string text = entry.u8string();
    const std::u8string stem = name.u8string() + u8".tmp-";
    return text.size() > stem.size() && text.compare(0, stem.size(), stem) == 0 &&
           text.find_first_not_of(u8"0123456789", stem.size()) == std::u8string::npos;
}

} // namespace

SettingsStorage::ReadResult SettingsStorage::read(const fs::path& path, std::string& bytes,
                                                  Failure& refusal) {
    Disk::Error error;
    switch (disk_.readAtMost(path, PreferencesFile::MAXSIZE, bytes, error)) {
    case Disk::Read::Missing:
        return ReadResult::Missing;
    case Disk::Read::NotOpened:
        refusal = failedCall("cannot open", path, error, Kind::Unreadable, path);
        return ReadResult::Refused;
    case Disk::Read::Failed:
        refusal = failedCall("cannot read", path, error, Kind::Unreadable, path);
        return ReadResult::Refused;
    case Disk::Read::Folder:
        refusal = {"cannot read " + describe(path) + ": it is a directory",
                   {Kind::NotAFile, SettingsProblem::realPath(path), std::strerror(EISDIR),
                    Entry::Folder}};
        return ReadResult::Refused;
    case Disk::Read::Read:
        break;
    }
    if (bytes.size() > PreferencesFile::MAXSIZE) {
        const std::string larger =
            "larger than " + std::to_string(PreferencesFile::MAXSIZE / 1024) + " KiB";
        refusal = {"cannot read " + describe(path) + ": it is " + larger,
                   {Kind::TooLarge, SettingsProblem::realPath(path), "the file is " + larger}};
        return ReadResult::Refused;
    }
    if (recognizes_ && !recognizes_(bytes)) {
        const std::string why = "no line of it is a setting in UTF-8, UTF-16 or Windows-1250";
        refusal = {"cannot read " + describe(path) + ": it is not a settings file (" + why + ")",
                   {Kind::NotSettings, SettingsProblem::realPath(path), why}};
        return ReadResult::Refused;
    }
    return ReadResult::Read;
}

bool SettingsStorage::save(const fs::path& path, const std::string& bytes, Failure& failure) {
    return save(
        path, [&bytes](const std::string*) { return bytes; }, failure);
}

bool SettingsStorage::save(const fs::path& path, const Compose& compose, Failure& failure) {
    const std::optional<fs::path> target = followLinks(path, failure);
    if (!target) {
        return false;
    }
    const fs::path folder = target->has_parent_path() ? target->parent_path() : fs::path(".");

    // What is there now: only a regular file is replaced (a named pipe or a
    // device, also behind a link, is left as it is); its owner and mode are
    // kept, and a file that load refuses is kept aside instead of being
    // replaced unseen.
    const Disk::Found old = disk_.look(*target);
    const bool replacing = old.kind != Disk::Kind::Missing;
    if (replacing && old.kind != Disk::Kind::File) {
        failure = notRegular(*target, old.kind);
        return false;
    }

    // Leftovers are removed only while no other save is between creating its
    // temporary file and holding it: saves hold the folder's lock shared for
    // that moment, the removal holds it exclusively (and is skipped while
    // another save is at it; the next save removes them). A folder that
    // cannot be locked is saved in unlocked.
    const std::unique_ptr<Disk::FolderLock> lock = disk_.folderLock(folder);
    if (lock->tryExclusive() == Disk::Outcome::Done) {
        removeLeftovers(folder, target->filename());
    }
    const bool locked = retried([&] { return lock->tryShared(); }) == Disk::Outcome::Done;
    // What the file holds now, read once the lock is held: what is written
    // is made from it.
    std::string oldBytes;
    Failure notRead;
    const ReadResult wasRead = replacing ? read(*target, oldBytes, notRead) : ReadResult::Missing;
    const bool keepOld = wasRead == ReadResult::Refused;
    const std::string bytes = compose(wasRead == ReadResult::Read ? &oldBytes : nullptr);

    fs::path temp;
    Disk::Error error;
    const std::unique_ptr<Disk::NewFile> out = createBeside(*target, temp, error);
    if (!out) {
        // Told with the file it was to replace: the temporary name means
        // nothing to the user.
        failure = failedCall("cannot create", temp, error, Kind::NoPermission, *target);
        return false;
    }
    // The new file is held from its creation on: the folder's lock is no
    // longer needed. From here on a failed save deletes it (with `out`).
    if (locked) {
        lock->release();
    }
    if (!out->takeAccess(old, error)) {
        failure = failedCall("cannot set the permissions of", temp, error, Kind::Other, *target);
        return false;
    }
    if (!out->write(bytes, error)) {
        failure = failedCall("cannot write", temp, error, Kind::Other, *target);
        return false;
    }
    std::optional<fs::path> backup;
    if (keepOld) {
        Failure why;
        backup = keepAside(*target, why);
        if (!backup) {
            why.message = "not replacing " + describe(*target) + ", which was not read (" +
                          notRead.message + "): " + why.message;
            failure = std::move(why);
            return false;
        }
    }
    // Once more just before the replacement, in case something was put
    // there during the save.
    const Disk::Kind now = disk_.look(*target).kind;
    if (now != Disk::Kind::Missing && now != Disk::Kind::File) {
        failure = dropBackup(backup, *target, notRegular(*target, now));
        return false;
    }
    // A file that another program holds open for a moment (another save
    // reading it, on a system that replaces no open file) is tried again.
    if (retried([&] { return out->replace(*target, error); }) != Disk::Outcome::Done) {
        failure =
            dropBackup(backup, *target,
                       failedCall("cannot replace", *target, error, Kind::NoPermission, *target));
        return false;
    }
    return true;
}

// The file a save replaces: `path` itself, or where its chain of links ends
// (which need not exist yet).
std::optional<fs::path> SettingsStorage::followLinks(fs::path path, Failure& failure) {
    for (int hop = 0; hop < 40; ++hop) {
        fs::path next;
        Disk::Error error;
        switch (disk_.readLink(path, next, error)) {
        case Disk::Link::None:
            return path;
        case Disk::Link::Failed:
            failure = {"cannot follow " + describe(path) + ": " + error.text,
                       {SettingsProblem::kindOfError(error.number, Kind::Unreadable),
                        SettingsProblem::realPath(path), error.text}};
            return std::nullopt;
        case Disk::Link::Points:
            path = next.is_absolute() ? next : path.parent_path() / next;
            break;
        }
    }
    failure = {"cannot follow " + describe(path) + ": too many levels of symbolic links",
               SettingsProblem::fromError(ELOOP, Kind::Other, path)};
    return std::nullopt;
}

// Removes the temporary files of `name` in `folder` that interrupted saves
// left behind; which of them are free to go, the disk knows.
void SettingsStorage::removeLeftovers(const fs::path& folder, const fs::path& name) {
    for (const fs::path& entry : disk_.entriesOf(folder)) {
        if (isTemporaryName(entry.filename(), name)) {
            disk_.removeIfUnheld(entry);
        }
    }
}

// A new file "<target>.tmp-<digits>" beside the target, under another
// number while the name is taken, eight times at most. `name` is the last
// name tried.
std::unique_ptr<Disk::NewFile> SettingsStorage::createBeside(const fs::path& target, fs::path& name,
                                                             Disk::Error& error) {
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = target;
        name += ".tmp-" + std::to_string(random());
        Disk::Outcome outcome = Disk::Outcome::Failed;
        std::unique_ptr<Disk::NewFile> file = disk_.createNew(name, outcome, error);
        if (outcome != Disk::Outcome::Taken) {
            return file;
        }
    }
    return nullptr;
}

// Keeps the file at `target`, which a save is about to replace unread, under
// the first free backup name, so the replacement leaves it there untouched
// (as a second link, mode and all). A name that exists, whatever it is, is
// never replaced; with every name taken nothing is kept and `failure` says
// so.
std::optional<fs::path> SettingsStorage::keepAside(const fs::path& target, Failure& failure) {
    constexpr int count = PreferencesFile::MAXBACKUPS;
    for (int number = 0; number < count; ++number) {
        fs::path backup = PreferencesFile::backupPath(target, number);
        Disk::Error error;
        const Disk::Outcome outcome = disk_.keepAs(target, backup, error);
        if (outcome == Disk::Outcome::Done) {
            return backup;
        }
        if (outcome != Disk::Outcome::Taken) {
            // A link refused for want of permission to the folder; EPERM
            // here rather means that the file system has no hard links, or
            // guards the file against them.
            failure = failedCall("cannot create", backup, error,
                                 error.number == EPERM ? Kind::Other : Kind::NoPermission, target);
            return std::nullopt;
        }
    }
    const auto name = [&](int number) {
        return describe(PreferencesFile::backupPath(target.filename(), number));
    };
    failure = {describe(PreferencesFile::backupPath(target)) + " and " +
                   describe(PreferencesFile::backupPath(target, 1)) + " to " +
                   describe(PreferencesFile::backupPath(target, count - 1)) +
                   " already exist; move some of them away",
               {Kind::BackupsTaken, SettingsProblem::realPath(target),
                name(0) + " to " + name(count - 1) + " already exist"}};
    return std::nullopt;
}

// Takes back the backup of a save that then failed, only while `target`
// still names the same file: if something took its place meanwhile, the
// backup is the file's only name and stays. The failure, whose line then
// says where the file is kept.
Failure SettingsStorage::dropBackup(const std::optional<fs::path>& backup, const fs::path& target,
                                    Failure why) {
    if (backup && !disk_.removeIfSame(*backup, target)) {
        why.message += " (the file that was not read is kept as " + describe(*backup) + ")";
    }
    return why;
}

// Makes an attempt, and while it is Busy makes it again after a pause,
// RETRIES times at most; the last attempt's outcome.
Disk::Outcome SettingsStorage::retried(const std::function<Disk::Outcome()>& attempt) {
    for (int retry = 0;; ++retry) {
        const Disk::Outcome outcome = attempt();
        if (outcome != Disk::Outcome::Busy || retry == RETRIES) {
            return outcome;
        }
        disk_.pause(PAUSE);
    }
}
