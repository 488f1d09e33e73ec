/*
 * Carries out the Windows file operations for saving settings: it tells what stands at a path,
 * reads a bounded amount, writes a temporary file beside its target and moves it over the target,
 * removes leftover temporaries, and keeps a hard link or copy as a backup that can later be
 * dropped. Windows error codes are turned into a C error number plus English system text. A
 * Replacement owns its handle from creation until replace succeeds, and its destructor deletes the
 * file if that never happens. Sharing modes act as the lock: while a Replacement's handle is open,
 * removeLeftovers' exclusive open of that file fails.
 */
#include "Win32Files.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string_view>

namespace {

// A handle closed when it goes out of scope.
class Handle final {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    // Copying is forbidden so that exactly one object closes each handle.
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
    // Any code not listed becomes EIO, so callers can tell apart only these groups of causes.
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
    // English is asked for whatever the user's language is. With ALLOCATE_BUFFER the system
    // allocates the buffer, which LocalFree releases below. The returned length counts wide
    // characters without the terminator.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    // The final period is stripped too, so "The system cannot find the file specified.\r\n"
    // becomes "The system cannot find the file specified".
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    if (text.empty()) {
        // With no system text, the number alone is given, as in "error 1234".
        return "error " + std::to_string(code);
    }
    // The first call only measures the UTF-8 size; the second call fills the string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// Must run right after the failing call, before anything that could change the thread's last
// error. The code is read first, so the calls inside systemText do not affect it.
Win32Files::Error lastError() {
    const DWORD code = GetLastError();
    return {errorNumberOf(code), systemText(code)};
}

// Whether `entry` is named "<name>.tmp-<digits>", as saves name their
// temporary files.
bool isTemporaryName(const std::wstring& entry, const std::wstring& name) {
    // With name "app.ini", "app.ini.tmp-42" matches. "app.ini.tmp-" does not, because nothing
    // follows the stem, and "app.ini.tmp-4x" does not, because a non-digit follows it.
    const std::wstring stem = name + L".tmp-";
    return entry.size() > stem.size() && entry.compare(0, stem.size(), stem) == 0 &&
           entry.find_first_not_of(L"0123456789", stem.size()) == std::wstring::npos;
}

// Two names joined by a hard link give equal volume serials and file indexes. If either query
// fails, the answer is false.
bool sameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// Opens an entry to look at it, never to change it; folders too.
HANDLE openToLook(const std::filesystem::path& path) {
    // Backup semantics let folders open; OPEN_REPARSE_POINT opens a link itself rather than what
    // it points to.
    return CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

} // namespace

Win32Files::Entry Win32Files::entryAt(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? Entry::Missing
                                                                            : Entry::Unknown;
    }
    // Reparse points are checked before folders: a linked folder carries both bits and must count
    // as Link.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        return Entry::Link;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        return Entry::Folder;
    }
    const Handle entry(openToLook(path));
    if (!entry) {
        return Entry::Unknown;
    }
    // Only an open handle tells a disk file from a device or pipe, which also have no folder bit.
    return GetFileType(entry.get()) == FILE_TYPE_DISK ? Entry::File : Entry::Device;
}

Win32Files::Read Win32Files::readAtMost(const std::filesystem::path& path, std::uintmax_t limit,
                                        std::string& bytes, Error& error) {
    // Backup semantics let a folder open, so it is reported as Folder rather than as a failure.
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
            return Read::Missing;
        }
        error = {errorNumberOf(code), systemText(code)};
        return Read::Failed;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    // If the information query fails, the entry is read as a file.
    if (GetFileInformationByHandle(file.get(), &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return Read::Folder;
    }
    bytes.clear();
    char buffer[16384];
    // Reading stops once more than limit bytes are held; whole 16 KiB chunks are kept, so the
    // result may exceed limit. With limit 100, one 200-byte read ends the loop with all 200 bytes
    // kept, and a size above limit is how an oversized entry shows.
    while (bytes.size() <= limit) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
            const DWORD code = GetLastError();
            if (code == ERROR_BROKEN_PIPE) {
                return Read::Read; // a pipe whose writer is done
            }
            error = {errorNumberOf(code), systemText(code)};
            return Read::Failed;
        }
        // A successful read of zero bytes marks the end of the file.
        if (got == 0) {
            return Read::Read;
        }
        bytes.append(buffer, got);
    }
    return Read::Read;
}

Win32Files::Replacement::Replacement(const std::filesystem::path& target) {
    std::random_device random;
    // Up to 8 random names are tried. The loop stops at the first success, or at the first error
    // other than the name being taken. If all 8 names are taken, handle_ stays null and error_
    // holds EEXIST.
    for (int attempt = 0; attempt < 8 && handle_ == nullptr; ++attempt) {
        path_ = target;
        // A target "app.ini" gives a name like "app.ini.tmp-3141592653", which isTemporaryName
        // recognises, so a temporary left behind by an interrupted save is found later.
        path_ += L".tmp-" + std::to_wstring(random());
        // Shared for reading and for the rename (which opens it for
        // deletion), never for another writer: an exclusive open, as the
        // removal of leftovers makes, fails while this handle is open.
        const HANDLE file =
            CreateFileW(path_.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = file;
            return;
        }
        error_ = lastError();
        if (error_.number != EEXIST) {
            return;
        }
    }
}

Win32Files::Replacement::~Replacement() {
    // A non-null handle_ means the file was created but never moved over its target.
    if (handle_ != nullptr) {
        // Not put in place: the file goes, through its own handle.
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        if (!SetFileInformationByHandle(handle_, FileDispositionInfo, &disposition,
                                        sizeof disposition)) {
            CloseHandle(handle_);
            handle_ = nullptr;
            // When marking through the handle fails, deletion falls back to the file's name once
            // the handle is closed.
            DeleteFileW(path_.c_str());
            return;
        }
        CloseHandle(handle_);
    }
}

bool Win32Files::Replacement::write(const std::string& bytes) {
    std::string_view rest = bytes;
    while (!rest.empty()) {
        DWORD wrote = 0;
        // Chunks are at most 1 MiB (1 << 20), so each count fits a DWORD; the view advances by the
        // bytes actually written.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 20));
        if (!WriteFile(handle_, rest.data(), chunk, &wrote, nullptr)) {
            error_ = lastError();
            return false;
        }
        rest.remove_prefix(wrote);
    }
    // The contents are flushed to disk before replace moves the file into place.
    if (!FlushFileBuffers(handle_)) {
        error_ = lastError();
        return false;
    }
    return true;
}

bool Win32Files::Replacement::replace(const std::filesystem::path& target) {
    // A file that is open, even only for reading (another save reading it
    // for a moment, an editor), cannot be replaced: the move is refused
    // with "access denied" until it is closed. Saves hold it for
    // milliseconds, so the move is tried again for a while (two seconds,
    // as long as a save on Linux waits for the folder's lock).
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(path_.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            break;
        }
        const DWORD code = GetLastError();
        // Attempts 0 through 400 give 401 tries with 5 ms sleeps, about two seconds. Any error
        // other than access denied or a sharing violation ends at once.
        if ((code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION) || attempt == 400) {
            error_ = {errorNumberOf(code), systemText(code)};
            return false;
        }
        Sleep(5);
    }
    // Setting handle_ to null keeps the destructor from deleting the moved file, which now bears
    // the target's name.
    CloseHandle(handle_);
    handle_ = nullptr;
    return true;
}

void Win32Files::removeLeftovers(const std::filesystem::path& folder, const std::string& name) {
    namespace fs = std::filesystem;
    // The UTF-8 name is converted through u8string, so non-ASCII names compare correctly with wide
    // entry names.
    const std::wstring wideName = fs::path(std::u8string(name.begin(), name.end())).wstring();
    std::error_code ec;
    // A scan error ends the loop silently, and failed removals are ignored.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path();
        if (!isTemporaryName(entry.filename().wstring(), wideName)) {
            continue;
        }
        // Exclusive: fails while a save holds the file open.
        const Handle file(CreateFileW(entry.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        BY_HANDLE_FILE_INFORMATION information{};
        // Only a disk file that is neither a folder nor a reparse point is marked; it goes when
        // the Handle closes at the end of the iteration.
        if (file && GetFileType(file.get()) == FILE_TYPE_DISK &&
            GetFileInformationByHandle(file.get(), &information) &&
            (information.dwFileAttributes &
             (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
            FILE_DISPOSITION_INFO disposition{};
            disposition.DeleteFile = TRUE;
            SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition,
                                       sizeof disposition);
        }
    }
}

std::optional<std::filesystem::path>
Win32Files::keepAside(const std::filesystem::path& target, int count,
                      const std::function<std::filesystem::path(int)>& nameOf, Error& error) {
    // Names nameOf(0) through nameOf(count - 1) are tried in turn; the first free one wins. A
    // taken name moves on to the next number, and any other hard-link failure falls back to a
    // copy.
    for (int number = 0; number < count; ++number) {
        const std::filesystem::path backup = nameOf(number);
        if (CreateHardLinkW(backup.c_str(), target.c_str(), nullptr)) {
            return backup;
        }
        DWORD code = GetLastError();
        if (code != ERROR_ALREADY_EXISTS && code != ERROR_FILE_EXISTS) {
            // No hard links on this file system: a copy, which never
            // replaces an existing name either.
            if (CopyFileW(target.c_str(), backup.c_str(), TRUE)) {
                return backup;
            }
            code = GetLastError();
            if (code != ERROR_ALREADY_EXISTS && code != ERROR_FILE_EXISTS) {
                error = {errorNumberOf(code), systemText(code)};
                return std::nullopt;
            }
        }
    }
    // Reached when count is zero or every name was taken.
    error = {EEXIST, systemText(ERROR_ALREADY_EXISTS)};
    return std::nullopt;
}

bool Win32Files::dropIfSame(const std::filesystem::path& backup,
                            const std::filesystem::path& target) {
    // The backup is opened with DELETE and full sharing, so readers of the target are not blocked.
    // It is deleted only if it is still a hard link to the target; a copy has its own file index
    // and is kept.
    const Handle kept(CreateFileW(backup.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    const Handle still(openToLook(target));
    if (!kept || !still || !sameFile(kept.get(), still.get())) {
        return false;
    }
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(kept.get(), FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}
