#include "PreferencesFile.h"

#include "ChatComposer.h"
#include "ColorString.h"
#include "NumberText.h"
#include "RvRender.h"
#include "SingleLine.h"
#include "Utf8.h"
#include "Windows1250.h"

#if defined(_WIN32)
#include "Win32Files.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

namespace {

const std::u16string kColorKey = u"Sz\u00EDn"; // "Szín" + 1..7
const std::u16string kModeKey = u"M\u00F3dszer";
const std::u16string kPreModeKey = u"PreM\u00F3dszer";
const std::u16string kPostModeKey = u"PostM\u00F3dszer";
const std::u16string kPrefixKey = u"Prefix";
const std::u16string kPostfixKey = u"Postfix";
const std::u16string kHeader = u"[Lomb\u00E1ny]";

const std::u16string* find(const PreferencesFile::Table& table, const std::u16string& key) {
    const auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

// The value of a colour or method key: a run of equals signs right after the
// key counts as one separator ("Módszer==4" reads 4), then it is trimmed.
std::u16string numberValue(std::u16string_view value) {
    return ChatComposer::trimControls(
        value.substr(std::min(value.find_first_not_of(u'='), value.size())));
}

void applyMode(const PreferencesFile::Table& table, const std::u16string& key, std::int32_t& mode) {
    if (const std::u16string* value = find(table, key)) {
        if (const auto parsed = PreferencesFile::parseInt32(numberValue(*value))) {
            mode = *parsed;
        }
    }
}

using Kind = SettingsProblem::Kind;

// Why a read or a save failed, told twice: a line for standard error and a
// SettingsProblem for the user.
struct Failure {
    std::string message;
    SettingsProblem problem;
};

// The failure of the call that has just set errno: "<what> <path>: <the
// system's text>", and the problem it stands for (`denied` for a refused
// permission) with the settings file that the user knows, `file`.
[[maybe_unused]] Failure failedCall(const std::string& what, const std::filesystem::path& path,
                                    Kind denied, const std::filesystem::path& file) {
    const int error = errno;
    return {what + " " + path.string() + ": " + std::strerror(error),
            SettingsProblem::fromError(error, denied, file)};
}

#if !defined(_WIN32)

// A file descriptor closed when it goes out of scope.
class OpenFile final {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now, telling whether the close (the last write-back) worked.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

#endif

enum class ReadResult { Read, Missing, Refused };

#if !defined(_WIN32)

// Reads at most MAXSIZE bytes of the file; a larger file, a directory or a
// failed read is refused with the reason in `refusal`. Opened without
// blocking, so a named pipe with no writer (or a terminal) does not hang the
// start. A pipe is then read in blocking mode: one that has no writer reads
// as empty at once, and one that has a writer (a shell's <(...)) is read
// until the writer closes it, however slowly it writes.
ReadResult readBounded(const std::filesystem::path& path, std::string& bytes, Failure& refusal) {
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file) {
        if (errno == ENOENT) {
            return ReadResult::Missing;
        }
        refusal = failedCall("cannot open", path, Kind::Unreadable, path);
        return ReadResult::Refused;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            refusal = {"cannot read " + path.string() + ": it is a directory",
                       {Kind::NotAFile, SettingsProblem::realPath(path), std::strerror(EISDIR),
                        SettingsProblem::Entry::Folder}};
            return ReadResult::Refused;
        }
        if (S_ISFIFO(info.st_mode)) {
            const int flags = ::fcntl(file.get(), F_GETFL);
            if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
                refusal = failedCall("cannot read", path, Kind::Unreadable, path);
                return ReadResult::Refused;
            }
        }
    }
    bytes.clear();
    char buffer[16384];
    while (bytes.size() <= PreferencesFile::MAXSIZE) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0 || (got < 0 && errno == EAGAIN)) {
            return ReadResult::Read;
        }
        if (got < 0 && errno != EINTR) {
            refusal = failedCall("cannot read", path, Kind::Unreadable, path);
            return ReadResult::Refused;
        }
        bytes.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    }
    const std::string larger =
        "larger than " + std::to_string(PreferencesFile::MAXSIZE / 1024) + " KiB";
    refusal = {"cannot read " + path.string() + ": it is " + larger,
               {Kind::TooLarge, SettingsProblem::realPath(path), "the file is " + larger}};
    return ReadResult::Refused;
}

// The file a save replaces: `path` itself, or where its chain of symbolic
// links ends (which need not exist yet).
std::optional<std::filesystem::path> followLinks(std::filesystem::path path, Failure& failure) {
    namespace fs = std::filesystem;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) {
            return path;
        }
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) {
            failure = {"cannot follow " + path.string() + ": " + ec.message(),
                       SettingsProblem::fromError(ec.value(), Kind::Unreadable, path)};
            return std::nullopt;
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    failure = {"cannot follow " + path.string() + ": too many levels of symbolic links",
               SettingsProblem::fromError(ELOOP, Kind::Other, path)};
    return std::nullopt;
}

// Whether `entry` is named "<name>.tmp-<digits>", as save names its
// temporary files.
bool isTemporaryName(const std::string& entry, const std::string& name) {
    const std::string stem = name + ".tmp-";
    return entry.size() > stem.size() && entry.compare(0, stem.size(), stem) == 0 &&
           entry.find_first_not_of("0123456789", stem.size()) == std::string::npos;
}

// What kind of entry a non-regular file is, for a message.
std::string describeKind(mode_t mode) {
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return "a folder";
    case S_IFIFO:
        return "a named pipe";
    case S_IFCHR:
        return "a character device";
    case S_IFBLK:
        return "a block device";
    case S_IFSOCK:
        return "a socket";
    case S_IFLNK:
        return "a symbolic link";
    default:
        return "of an unknown kind";
    }
}

// The same for the user's message.
SettingsProblem::Entry entryOf(mode_t mode) {
    using Entry = SettingsProblem::Entry;
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return Entry::Folder;
    case S_IFIFO:
        return Entry::Pipe;
    case S_IFCHR:
    case S_IFBLK:
        return Entry::Device;
    case S_IFSOCK:
        return Entry::Socket;
    default:
        return Entry::Unknown;
    }
}

// Takes a lock of the folder a save works in (see save), waiting a moment
// at most when another program holds it the other way: every save holds it
// for milliseconds. A folder that cannot be locked is saved in unlocked.
bool lockFolder(int folder, int operation, bool wait) {
    for (int attempt = 0; folder >= 0; ++attempt) {
        if (::flock(folder, operation | LOCK_NB) == 0) {
            return true;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || !wait || attempt == 400) {
            return false;
        }
        ::usleep(5000);
    }
    return false;
}

// Removes the temporary files of `name` in `folder` that interrupted saves
// left behind: regular files of ours that no save holds locked (a save
// locks its temporary file until the rename). Nothing else is touched.
void removeLeftovers(const std::filesystem::path& folder, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path();
        if (!isTemporaryName(entry.filename().string(), name)) {
            continue;
        }
        const OpenFile file(
            ::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        struct stat opened {};
        struct stat named {};
        if (file && ::fstat(file.get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
            opened.st_uid == ::geteuid() && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(entry.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino) {
            ::unlink(entry.c_str());
        }
    }
}

// Keeps the file at `target`, which a save is about to replace unread, as a
// second link under the first free backup name, so the rename leaves it
// there untouched (mode and all). A name that exists, whatever it is, is
// never replaced; with every name taken nothing is kept and `failure` says
// so.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& target,
                                               Failure& failure) {
    for (int number = 0; number < PreferencesFile::MAXBACKUPS; ++number) {
        std::filesystem::path backup = PreferencesFile::backupPath(target, number);
        if (::link(target.c_str(), backup.c_str()) == 0) {
            return backup;
        }
        if (errno != EEXIST) {
            // A link refused for want of permission to the folder; EPERM
            // here rather means that the file system has no hard links, or
            // guards the file against them.
            failure = failedCall("cannot create", backup,
                                 errno == EPERM ? Kind::Other : Kind::NoPermission, target);
            return std::nullopt;
        }
    }
    const auto name = [&](int number) {
        return PreferencesFile::backupPath(target.filename(), number).string();
    };
    failure = {PreferencesFile::backupPath(target).string() + " and " +
                   PreferencesFile::backupPath(target, 1).string() + " to " +
                   PreferencesFile::backupPath(target, PreferencesFile::MAXBACKUPS - 1).string() +
                   " already exist; move some of them away",
               {Kind::BackupsTaken, SettingsProblem::realPath(target),
                name(0) + " to " + name(PreferencesFile::MAXBACKUPS - 1) + " already exist"}};
    return std::nullopt;
}

// Takes back the backup of a save that then failed, only while `target`
// still names the same file: if something took its place meanwhile, the
// backup is the file's only name and stays. The failure, whose line then
// says where the file is kept.
Failure dropBackup(const std::filesystem::path& backup, const std::filesystem::path& target,
                   Failure why) {
    struct stat kept {};
    struct stat still {};
    if (::lstat(backup.c_str(), &kept) != 0 || ::lstat(target.c_str(), &still) != 0 ||
        kept.st_dev != still.st_dev || kept.st_ino != still.st_ino ||
        ::unlink(backup.c_str()) != 0) {
        why.message += " (the file that was not read is kept as " + backup.string() + ")";
    }
    return why;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno != EINTR) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(wrote, 0)));
    }
    return true;
}

// Flushes a folder's entries (a rename in it) to the disk, as far as the
// file system allows; a failure here no longer endangers the saved file.
void syncFolder(const std::filesystem::path& folder) {
    const OpenFile dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) {
        ::fsync(dir.get());
    }
}

#else

// A path as UTF-8, for the messages.
std::string describe(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The failure of a Windows call: "<what> <path>: <the system's text>" and
// the problem it stands for, told with the settings file `file`.
Failure failedCall(const std::string& what, const std::filesystem::path& path,
                   const Win32Files::Error& error, Kind denied, const std::filesystem::path& file) {
    return {what + " " + describe(path) + ": " + error.text,
            {SettingsProblem::kindOfError(error.number, denied), SettingsProblem::realPath(file),
             error.text}};
}

// Reads at most MAXSIZE bytes of the file; a larger file, a folder or a
// failed read is refused with the reason in `refusal`.
ReadResult readBounded(const std::filesystem::path& path, std::string& bytes, Failure& refusal) {
    Win32Files::Error error;
    switch (Win32Files::readAtMost(path, PreferencesFile::MAXSIZE, bytes, error)) {
    case Win32Files::Read::Missing:
        return ReadResult::Missing;
    case Win32Files::Read::Folder:
        refusal = {"cannot read " + describe(path) + ": it is a directory",
                   {Kind::NotAFile, SettingsProblem::realPath(path), "it is a directory",
                    SettingsProblem::Entry::Folder}};
        return ReadResult::Refused;
    case Win32Files::Read::Failed:
        refusal = failedCall("cannot read", path, error, Kind::Unreadable, path);
        return ReadResult::Refused;
    case Win32Files::Read::Read:
        break;
    }
    if (bytes.size() > PreferencesFile::MAXSIZE) {
        const std::string larger =
            "larger than " + std::to_string(PreferencesFile::MAXSIZE / 1024) + " KiB";
        refusal = {"cannot read " + describe(path) + ": it is " + larger,
                   {Kind::TooLarge, SettingsProblem::realPath(path), "the file is " + larger}};
        return ReadResult::Refused;
    }
    return ReadResult::Read;
}

#endif

} // namespace

std::u16string PreferencesFile::decode(std::string_view bytes) {
    if (std::optional<std::u16string> text = Utf8::decode(bytes)) {
        if (!text->empty() && text->front() == u'\uFEFF') {
            text->erase(0, 1);
        }
        return std::move(*text);
    }
    return Windows1250::decode(bytes);
}

PreferencesFile::Table PreferencesFile::parse(std::u16string_view text) {
    Table table;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') {
            ++end;
        }
        const std::u16string_view line = text.substr(pos, end - pos);
        pos = end;
        if (pos < text.size()) {
            pos += (text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n') ? 2 : 1;
        }

        std::size_t keyBegin = 0;
        while (keyBegin < line.size() && line[keyBegin] == u'=') {
            ++keyBegin;
        }
        const std::size_t sign = line.find(u'=', keyBegin);
        const std::u16string_view rawKey = line.substr(
            keyBegin, (sign == std::u16string_view::npos ? line.size() : sign) - keyBegin);
        std::u16string value;
        if (sign != std::u16string_view::npos) {
            value = std::u16string(line.substr(sign + 1));
        }
        table[ChatComposer::trimControls(rawKey)] = std::move(value);
    }
    return table;
}

void PreferencesFile::apply(const Table& table, RavolaSettings& settings) {
    for (std::size_t i = 0; i < settings.color.size(); ++i) {
        if (const std::u16string* value =
                find(table, kColorKey + NumberText::decimal(static_cast<int>(i + 1)))) {
            settings.color[i] = ColorString::getColor(numberValue(*value), settings.color[i]);
        }
    }
    applyMode(table, kModeKey, settings.rendMode);
    applyMode(table, kPreModeKey, settings.preRendMode);
    applyMode(table, kPostModeKey, settings.postRendMode);
    // A hand-edited file may hold a vertical tab, form feed or separator
    // that the reader does not split at: read as the writer would write it,
    // so a prefix or suffix never carries a line break into the program.
    if (const std::u16string* value = find(table, kPrefixKey)) {
        settings.prefix = SingleLine::flatten(*value);
    }
    if (const std::u16string* value = find(table, kPostfixKey)) {
        settings.postfix = SingleLine::flatten(*value);
    }
}

std::optional<std::int32_t> PreferencesFile::parseInt32(std::u16string_view text) {
    return NumberText::parseInt32(text, 10);
}

std::string PreferencesFile::serialize(const RavolaSettings& settings) {
    std::u16string text = kHeader + u"\n";
    for (std::size_t i = 0; i < settings.color.size(); ++i) {
        text += kColorKey + NumberText::decimal(static_cast<int>(i + 1)) + u"=" +
                RvRender::ints2hex(settings.color[i]) + u"\n";
    }
    text += kModeKey + u"=" + NumberText::decimal(settings.rendMode) + u"\n";
    text += kPreModeKey + u"=" + NumberText::decimal(settings.preRendMode) + u"\n";
    text += kPostModeKey + u"=" + NumberText::decimal(settings.postRendMode) + u"\n";
    // A line break inside a value would start a line of its own, which the
    // next load reads as another key: each one is written as a space.
    text += kPrefixKey + u"=" + SingleLine::flatten(settings.prefix) + u"\n";
    text += kPostfixKey + u"=" + SingleLine::flatten(settings.postfix) + u"\n";
    return Utf8::encode(text);
}

PreferencesFile::LoadStatus PreferencesFile::load(const std::filesystem::path& path,
                                                  RavolaSettings& settings, std::string* error,
                                                  SettingsProblem* problem) {
    std::string bytes;
    Failure refusal;
    switch (readBounded(path, bytes, refusal)) {
    case ReadResult::Missing:
        return LoadStatus::Missing;
    case ReadResult::Refused:
        if (error) {
            *error = std::move(refusal.message);
        }
        if (problem) {
            *problem = std::move(refusal.problem);
        }
        return LoadStatus::Unreadable;
    case ReadResult::Read:
        break;
    }
    apply(parse(decode(bytes)), settings);
    return LoadStatus::Loaded;
}

std::filesystem::path PreferencesFile::backupPath(const std::filesystem::path& target, int number) {
    std::filesystem::path backup = target;
    backup += number == 0 ? std::string(".bak") : ".bak." + std::to_string(number);
    return backup;
}

#if !defined(_WIN32)

bool PreferencesFile::save(const std::filesystem::path& path, const RavolaSettings& settings,
                           std::string* error, SettingsProblem* problem) {
    namespace fs = std::filesystem;
    Failure failure;
    const auto fail = [&](Failure why) {
        if (error) {
            *error = std::move(why.message);
        }
        if (problem) {
            *problem = std::move(why.problem);
        }
        return false;
    };
    const std::optional<fs::path> target = followLinks(path, failure);
    if (!target) {
        return fail(std::move(failure));
    }
    const fs::path folder = target->has_parent_path() ? target->parent_path() : fs::path(".");

    // What is there now: only a regular file is replaced (a named pipe or a
    // device, also behind a link, is left as it is); its mode and owner are
    // kept, and a file that load refuses is kept aside instead of being
    // replaced unseen.
    const auto notRegular = [&](const struct stat& entry) {
        const std::string kind = describeKind(entry.st_mode);
        return Failure{"not replacing " + target->string() + ": it is not a regular file (it is " +
                           kind + ")",
                       {Kind::NotAFile, SettingsProblem::realPath(*target),
                        "not a regular file: " + kind, entryOf(entry.st_mode)}};
    };
    struct stat old {};
    const bool replacing = ::lstat(target->c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        return fail(notRegular(old));
    }

    // Leftovers are removed only while no other save is between creating its
    // temporary file and locking it: saves hold the folder's lock shared for
    // that moment, the removal holds it exclusively (and is skipped while
    // another save is at it; the next save removes them).
    const OpenFile lock(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (lockFolder(lock.get(), LOCK_EX, false)) {
        removeLeftovers(folder, target->filename().string());
    }
    const bool locked = lockFolder(lock.get(), LOCK_SH, true);
    std::string oldBytes;
    Failure notRead;
    const bool keepOld =
        replacing && readBounded(*target, oldBytes, notRead) == ReadResult::Refused;

    const std::string bytes = serialize(settings);
    std::random_device random;
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = *target;
        temp += ".tmp-" + std::to_string(random());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    OpenFile out(fd);
    if (!out) {
        // Told with the file it was to replace: the temporary name means
        // nothing to the user.
        return fail(failedCall("cannot create", temp, Kind::NoPermission, *target));
    }
    const auto discard = [&](Failure why) {
        ::unlink(temp.c_str());
        return fail(std::move(why));
    };
    // Held until the rename, so another save does not take this file for a
    // leftover; from here on the folder's lock is no longer needed.
    ::flock(out.get(), LOCK_EX);
    if (locked) {
        ::flock(lock.get(), LOCK_UN);
    }
    // The owner first: changing it may clear set-id bits that the mode
    // then restores. Only a privileged process may give a file away.
    if (replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        [[maybe_unused]] const int ignored = ::fchown(out.get(), old.st_uid, old.st_gid);
    }
    // The permission bits of the file it replaces (of the umask for a new
    // one), with read and write for the owner added: a file its owner cannot
    // read would not be read back at the next start.
    struct stat created {};
    if (::fstat(out.get(), &created) != 0) {
        return discard(failedCall("cannot set the permissions of", temp, Kind::Other, *target));
    }
    const mode_t mode = ((replacing ? old.st_mode : created.st_mode) & 07777) | S_IRUSR | S_IWUSR;
    if ((created.st_mode & 07777) != mode && ::fchmod(out.get(), mode) != 0) {
        return discard(failedCall("cannot set the permissions of", temp, Kind::Other, *target));
    }
    if (!writeAll(out.get(), bytes) || ::fsync(out.get()) != 0) {
        return discard(failedCall("cannot write", temp, Kind::Other, *target));
    }
    std::optional<fs::path> backup;
    if (keepOld) {
        Failure why;
        backup = keepAside(*target, why);
        if (!backup) {
            why.message = "not replacing " + target->string() + ", which was not read (" +
                          notRead.message + "): " + why.message;
            return discard(std::move(why));
        }
    }
    // Once more just before the rename, in case something was put there
    // during the save.
    struct stat now {};
    if (::lstat(target->c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
        return discard(backup ? dropBackup(*backup, *target, notRegular(now)) : notRegular(now));
    }
    if (::rename(temp.c_str(), target->c_str()) != 0) {
        Failure why = failedCall("cannot replace", *target, Kind::NoPermission, *target);
        return discard(backup ? dropBackup(*backup, *target, std::move(why)) : std::move(why));
    }
    out.close();
    syncFolder(folder);
    return true;
}

#else

// On Windows, through Win32Files: the settings go into a temporary file
// beside the file, created exclusively and held open until it replaces the
// file in one step (MoveFileEx, written through). Only a regular file (or
// nothing) is replaced, a link or anything else is left as it is; a file
// that load refuses is kept under the first free backup name first, as on
// Linux. Leftovers of interrupted saves that no save holds open are removed.
bool PreferencesFile::save(const std::filesystem::path& path, const RavolaSettings& settings,
                           std::string* error, SettingsProblem* problem) {
    namespace fs = std::filesystem;
    const auto fail = [&](Failure why) {
        if (error) {
            *error = std::move(why.message);
        }
        if (problem) {
            *problem = std::move(why.problem);
        }
        return false;
    };
    const auto notRegular = [&](Win32Files::Entry entry) {
        using Entry = SettingsProblem::Entry;
        const bool folder = entry == Win32Files::Entry::Folder;
        const std::string kind = folder                                ? "a folder"
                                 : entry == Win32Files::Entry::Device ? "a device"
                                 : entry == Win32Files::Entry::Link   ? "a link"
                                                                       : "of an unknown kind";
        return Failure{"not replacing " + describe(path) + ": it is not a regular file (it is " +
                           kind + ")",
                       {Kind::NotAFile, SettingsProblem::realPath(path),
                        "not a regular file: " + kind,
                        folder                                  ? Entry::Folder
                        : entry == Win32Files::Entry::Device ? Entry::Device
                                                                : Entry::Unknown}};
    };
    const Win32Files::Entry before = Win32Files::entryAt(path);
    const bool replacing = before != Win32Files::Entry::Missing;
    if (replacing && before != Win32Files::Entry::File) {
        return fail(notRegular(before));
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::u8string name = path.filename().u8string();
    Win32Files::removeLeftovers(folder, std::string(name.begin(), name.end()));

    std::string oldBytes;
    Failure notRead;
    const bool keepOld = replacing && readBounded(path, oldBytes, notRead) == ReadResult::Refused;

    Win32Files::Replacement temp(path);
    if (!temp.created()) {
        // Told with the file it was to replace: the temporary name means
        // nothing to the user.
        return fail(failedCall("cannot create", temp.path(), temp.error(), Kind::NoPermission, path));
    }
    if (!temp.write(serialize(settings))) {
        return fail(failedCall("cannot write", temp.path(), temp.error(), Kind::Other, path));
    }
    std::optional<fs::path> backup;
    const auto dropBackup = [&](Failure why) {
        if (backup && !Win32Files::dropIfSame(*backup, path)) {
            why.message += " (the file that was not read is kept as " + describe(*backup) + ")";
        }
        return why;
    };
    if (keepOld) {
        Win32Files::Error kept;
        backup = Win32Files::keepAside(path, MAXBACKUPS,
                                       [&](int number) { return backupPath(path, number); }, kept);
        if (!backup) {
            const auto backupName = [&](int number) {
                return describe(backupPath(path.filename(), number));
            };
            Failure why =
                kept.number == EEXIST
                    ? Failure{describe(backupPath(path)) + " and " + describe(backupPath(path, 1)) +
                                  " to " + describe(backupPath(path, MAXBACKUPS - 1)) +
                                  " already exist; move some of them away",
                              {Kind::BackupsTaken, SettingsProblem::realPath(path),
                               backupName(0) + " to " + backupName(MAXBACKUPS - 1) +
                                   " already exist"}}
                    : failedCall("cannot create", backupPath(path), kept, Kind::NoPermission, path);
            why.message = "not replacing " + describe(path) + ", which was not read (" +
                          notRead.message + "): " + why.message;
            return fail(std::move(why));
        }
    }
    // Once more just before the rename, in case something was put there
    // during the save.
    const Win32Files::Entry now = Win32Files::entryAt(path);
    if (now != Win32Files::Entry::Missing && now != Win32Files::Entry::File) {
        return fail(dropBackup(notRegular(now)));
    }
    if (!temp.replace(path)) {
        return fail(dropBackup(
            failedCall("cannot replace", path, temp.error(), Kind::NoPermission, path)));
    }
    return true;
}

#endif
