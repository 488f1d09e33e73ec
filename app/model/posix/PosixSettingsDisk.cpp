#include "PosixSettingsDisk.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

namespace {

namespace fs = std::filesystem;
using Outcome = SettingsDisk::Outcome;
using Error = SettingsDisk::Error;

// The error of the call that has just set errno.
Error lastError() {
    const int number = errno;
    return {number, std::strerror(number)};
}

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
    void close() { ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

SettingsDisk::Kind kindOf(mode_t mode) {
    using Kind = SettingsDisk::Kind;
    switch (mode & S_IFMT) {
    case S_IFREG:
        return Kind::File;
    case S_IFDIR:
        return Kind::Folder;
    case S_IFIFO:
        return Kind::Pipe;
    case S_IFCHR:
        return Kind::CharacterDevice;
    case S_IFBLK:
        return Kind::BlockDevice;
    case S_IFSOCK:
        return Kind::Socket;
    case S_IFLNK:
        return Kind::SymbolicLink;
    default:
        return Kind::Unknown;
    }
}

// Flushes a folder's entries (a rename in it) to the disk, as far as the
// file system allows; a failure here no longer endangers the saved file.
void syncFolder(const fs::path& folder) {
    const OpenFile dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) {
        ::fsync(dir.get());
    }
}

// The folder's flock, on a descriptor of its own; a folder that cannot be
// opened cannot be locked.
class PosixFolderLock final : public SettingsDisk::FolderLock {
public:
    explicit PosixFolderLock(const fs::path& folder)
        : folder_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    Outcome tryExclusive() override { return attempt(LOCK_EX); }
    Outcome tryShared() override { return attempt(LOCK_SH); }
    void release() override { ::flock(folder_.get(), LOCK_UN); }

private:
    Outcome attempt(int operation) {
        if (!folder_) {
            return Outcome::Failed;
        }
        if (::flock(folder_.get(), operation | LOCK_NB) == 0) {
            return Outcome::Done;
        }
        return errno == EWOULDBLOCK || errno == EINTR ? Outcome::Busy : Outcome::Failed;
    }

    OpenFile folder_;
};

// A new file, locked exclusively until it is renamed over its target, so
// that no other save takes it for a leftover; unlinked if it never is.
class PosixNewFile final : public SettingsDisk::NewFile {
public:
    PosixNewFile(int fd, fs::path path) : file_(fd), path_(std::move(path)) {
        ::flock(file_.get(), LOCK_EX);
    }
    PosixNewFile(const PosixNewFile&) = delete;
    PosixNewFile& operator=(const PosixNewFile&) = delete;
    ~PosixNewFile() override {
        if (file_) {
            ::unlink(path_.c_str());
        }
    }

    bool takeAccess(const SettingsDisk::Found& replaced, Error& error) override {
        // The owner first: changing it may clear set-id bits that the mode
        // then restores. Only a privileged process may give a file away.
        if (replaced.access &&
            (replaced.access->owner != ::geteuid() || replaced.access->group != ::getegid())) {
            [[maybe_unused]] const int ignored =
                ::fchown(file_.get(), replaced.access->owner, replaced.access->group);
        }
        // A file its owner cannot read would not be read back at the next
        // start: read and write for the owner are added.
        struct stat created {};
        if (::fstat(file_.get(), &created) != 0) {
            error = lastError();
            return false;
        }
        const mode_t mode = ((replaced.access ? replaced.access->mode : created.st_mode) & 07777) |
                            S_IRUSR | S_IWUSR;
        if ((created.st_mode & 07777) != mode && ::fchmod(file_.get(), mode) != 0) {
            error = lastError();
            return false;
        }
        return true;
    }

    bool write(std::string_view bytes, Error& error) override {
        while (!bytes.empty()) {
            const ssize_t wrote = ::write(file_.get(), bytes.data(), bytes.size());
            if (wrote < 0 && errno != EINTR) {
                error = lastError();
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(wrote, 0)));
        }
        if (::fsync(file_.get()) != 0) {
            error = lastError();
            return false;
        }
        return true;
    }

    Outcome replace(const fs::path& target, Error& error) override {
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            error = lastError();
            return Outcome::Failed;
        }
        file_.close();
        syncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
        return Outcome::Done;
    }

private:
    OpenFile file_;
    fs::path path_;
};

} // namespace

SettingsDisk& SettingsDisk::ofThisSystem() {
    static PosixSettingsDisk disk;
    return disk;
}

SettingsDisk::Found PosixSettingsDisk::look(const fs::path& path) {
    struct stat info {};
    // A name that cannot be looked at counts as free: creating or
    // replacing it then says why not.
    if (::lstat(path.c_str(), &info) != 0) {
        return {};
    }
    return {kindOf(info.st_mode),
            Access{info.st_uid, info.st_gid, static_cast<std::uint32_t>(info.st_mode & 07777)}};
}

SettingsDisk::Link PosixSettingsDisk::readLink(const fs::path& path, fs::path& target,
                                               Error& error) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) {
        return Link::None;
    }
    target = fs::read_symlink(path, ec);
    if (ec) {
        error = {ec.value(), ec.message()};
        return Link::Failed;
    }
    return Link::Points;
}

// Opened without blocking, so a named pipe with no writer (or a terminal)
// does not hang the start. A pipe is then read in blocking mode: one that
// has no writer reads as empty at once, and one that has a writer (a
// shell's <(...)) is read until the writer closes it, however slowly it
// writes.
SettingsDisk::Read PosixSettingsDisk::readAtMost(const fs::path& path, std::uintmax_t limit,
                                                 std::string& bytes, Error& error) {
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file) {
        if (errno == ENOENT) {
            return Read::Missing;
        }
        error = lastError();
        return Read::NotOpened;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return Read::Folder;
        }
        if (S_ISFIFO(info.st_mode)) {
            const int flags = ::fcntl(file.get(), F_GETFL);
            if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
                error = lastError();
                return Read::Failed;
            }
        }
    }
    bytes.clear();
    char buffer[16384];
    while (bytes.size() <= limit) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0 || (got < 0 && errno == EAGAIN)) {
            return Read::Read;
        }
        if (got < 0 && errno != EINTR) {
            error = lastError();
            return Read::Failed;
        }
        bytes.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    }
    return Read::Read;
}

std::unique_ptr<SettingsDisk::FolderLock> PosixSettingsDisk::folderLock(const fs::path& folder) {
    return std::make_unique<PosixFolderLock>(folder);
}

std::vector<fs::path> PosixSettingsDisk::entriesOf(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(it->path());
    }
    return entries;
}

// Only a regular file of this user that no save holds locked (a save locks
// its file until the rename), and only while its name still names the file
// that was opened.
void PosixSettingsDisk::removeIfUnheld(const fs::path& path) {
    const OpenFile file(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat opened {};
    struct stat named {};
    if (file && ::fstat(file.get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
        opened.st_uid == ::geteuid() && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
        ::unlink(path.c_str());
    }
}

std::unique_ptr<SettingsDisk::NewFile>
PosixSettingsDisk::createNew(const fs::path& path, Outcome& outcome, Error& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        outcome = errno == EEXIST ? Outcome::Taken : Outcome::Failed;
        error = lastError();
        return nullptr;
    }
    outcome = Outcome::Done;
    return std::make_unique<PosixNewFile>(fd, path);
}

// A second link: the file stays as it is, mode and all.
SettingsDisk::Outcome PosixSettingsDisk::keepAs(const fs::path& file, const fs::path& name,
                                                Error& error) {
    if (::link(file.c_str(), name.c_str()) == 0) {
        return Outcome::Done;
    }
    const bool taken = errno == EEXIST;
    error = lastError();
    return taken ? Outcome::Taken : Outcome::Failed;
}

bool PosixSettingsDisk::removeIfSame(const fs::path& name, const fs::path& file) {
    struct stat kept {};
    struct stat still {};
    return ::lstat(name.c_str(), &kept) == 0 && ::lstat(file.c_str(), &still) == 0 &&
           kept.st_dev == still.st_dev && kept.st_ino == still.st_ino &&
           ::unlink(name.c_str()) == 0;
}

void PosixSettingsDisk::pause(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}
