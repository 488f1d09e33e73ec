#include "WindowsSettingsDisk.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

namespace {

namespace fs = std::filesystem;
using Outcome = SettingsDisk::Outcome;
using Error = SettingsDisk::Error;

// A handle closed when it goes out of scope.
class Handle final {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// The C error number that a Windows error code stands for, so that the
// settings' problems are told the same way as on Linux.
int errorNumberOf(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_DIRECTORY:
        return EISDIR;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return ENOTSUP;
    default:
        return EIO;
    }
}

// The system's words for an error code, as UTF-8, without the line break
// that FormatMessage puts at the end.
std::string systemText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    if (text.empty()) {
        return "error " + std::to_string(code);
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

Error errorOf(DWORD code) {
    return {errorNumberOf(code), systemText(code)};
}

Error lastError() {
    return errorOf(GetLastError());
}

bool sameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// Opens an entry to look at it, never to change it; folders too.
HANDLE openToLook(const fs::path& path) {
    return CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// What stands at a path, links not followed.
SettingsDisk::Kind kindAt(const fs::path& path) {
    using Kind = SettingsDisk::Kind;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? Kind::Missing
                                                                            : Kind::Unknown;
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        return Kind::Link;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        return Kind::Folder;
    }
    const Handle entry(openToLook(path));
    if (!entry) {
        return Kind::Unknown;
    }
    return GetFileType(entry.get()) == FILE_TYPE_DISK ? Kind::File : Kind::Device;
}

// Marks a file opened with DELETE access to go when its last handle closes.
bool deleteOnClose(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

// Nothing to lock: a save's file is guarded by its sharing mode from its
// creation on.
class NoFolderLock final : public SettingsDisk::FolderLock {
public:
    Outcome tryExclusive() override { return Outcome::Done; }
    Outcome tryShared() override { return Outcome::Done; }
    void release() override {}
};

// A new file held open until it replaces its target; deleted through its
// own handle if it never does.
class WindowsNewFile final : public SettingsDisk::NewFile {
public:
    WindowsNewFile(HANDLE handle, fs::path path) : handle_(handle), path_(std::move(path)) {}
    WindowsNewFile(const WindowsNewFile&) = delete;
    WindowsNewFile& operator=(const WindowsNewFile&) = delete;
    ~WindowsNewFile() override {
        if (handle_ != nullptr) {
            const bool marked = deleteOnClose(handle_);
            CloseHandle(handle_);
            if (!marked) {
                DeleteFileW(path_.c_str());
            }
        }
    }

    // The file's security is the folder's, as for any new file.
    bool takeAccess(const SettingsDisk::Found&, Error&) override { return true; }

    bool write(std::string_view bytes, Error& error) override {
        while (!bytes.empty()) {
            DWORD wrote = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
            if (!WriteFile(handle_, bytes.data(), chunk, &wrote, nullptr)) {
                error = lastError();
                return false;
            }
            bytes.remove_prefix(wrote);
        }
        if (!FlushFileBuffers(handle_)) {
            error = lastError();
            return false;
        }
        return true;
    }

    // A file that is open, even only for reading (another save reading it
    // for a moment, an editor), cannot be replaced: the move is refused
    // with "access denied" until it is closed, and counts as busy.
    Outcome replace(const fs::path& target, Error& error) override {
        if (!MoveFileExW(path_.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const DWORD code = GetLastError();
            error = errorOf(code);
            return code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION ? Outcome::Busy
                                                                                  : Outcome::Failed;
        }
        CloseHandle(std::exchange(handle_, nullptr));
        return Outcome::Done;
    }

private:
    HANDLE handle_;
    fs::path path_;
};

} // namespace

SettingsDisk& SettingsDisk::ofThisSystem() {
    static WindowsSettingsDisk disk;
    return disk;
}

// Windows keeps no owner and mode that a new file would copy: only the kind.
SettingsDisk::Found WindowsSettingsDisk::look(const fs::path& path) {
    return {kindAt(path), std::nullopt};
}

SettingsDisk::Link WindowsSettingsDisk::readLink(const fs::path&, fs::path&, Error&) {
    return Link::None;
}

SettingsDisk::Read WindowsSettingsDisk::readAtMost(const fs::path& path, std::uintmax_t limit,
                                                   std::string& bytes, Error& error) {
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
            return Read::Missing;
        }
        error = errorOf(code);
        return Read::NotOpened;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(file.get(), &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return Read::Folder;
    }
    bytes.clear();
    char buffer[16384];
    while (bytes.size() <= limit) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
            const DWORD code = GetLastError();
            if (code == ERROR_BROKEN_PIPE) {
                return Read::Read; // a pipe whose writer is done
            }
            error = errorOf(code);
            return Read::Failed;
        }
        if (got == 0) {
            return Read::Read;
        }
        bytes.append(buffer, got);
    }
    return Read::Read;
}

std::unique_ptr<SettingsDisk::FolderLock> WindowsSettingsDisk::folderLock(const fs::path&) {
    return std::make_unique<NoFolderLock>();
}

std::vector<fs::path> WindowsSettingsDisk::entriesOf(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(it->path());
    }
    return entries;
}

// Opened exclusively, which fails while a save holds the file open; only a
// file on the disk, neither a folder nor a link, is deleted.
void WindowsSettingsDisk::removeIfUnheld(const fs::path& path) {
    const Handle file(CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (file && GetFileType(file.get()) == FILE_TYPE_DISK &&
        GetFileInformationByHandle(file.get(), &information) &&
        (information.dwFileAttributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
        deleteOnClose(file.get());
    }
}

std::unique_ptr<SettingsDisk::NewFile>
WindowsSettingsDisk::createNew(const fs::path& path, Outcome& outcome, Error& error) {
    // Shared for reading and for the move (which opens it for deletion),
    // never for another writer: an exclusive open, as the removal of
    // leftovers makes, fails while this handle is open.
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = lastError();
        outcome = error.number == EEXIST ? Outcome::Taken : Outcome::Failed;
        return nullptr;
    }
    outcome = Outcome::Done;
    return std::make_unique<WindowsNewFile>(file, path);
}

// A second link where the file system has them, else a copy, which never
// replaces an existing name either.
SettingsDisk::Outcome WindowsSettingsDisk::keepAs(const fs::path& file, const fs::path& name,
                                                  Error& error) {
    if (CreateHardLinkW(name.c_str(), file.c_str(), nullptr)) {
        return Outcome::Done;
    }
    DWORD code = GetLastError();
    if (code != ERROR_ALREADY_EXISTS && code != ERROR_FILE_EXISTS) {
        if (CopyFileW(file.c_str(), name.c_str(), TRUE)) {
            return Outcome::Done;
        }
        code = GetLastError();
    }
    error = errorOf(code);
    return code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS ? Outcome::Taken
                                                                     : Outcome::Failed;
}

bool WindowsSettingsDisk::removeIfSame(const fs::path& name, const fs::path& file) {
    const Handle kept(CreateFileW(name.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    const Handle still(openToLook(file));
    return kept && still && sameFile(kept.get(), still.get()) && deleteOnClose(kept.get());
}

void WindowsSettingsDisk::pause(std::chrono::milliseconds time) {
    Sleep(static_cast<DWORD>(time.count()));
}
