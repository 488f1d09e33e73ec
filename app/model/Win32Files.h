#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The file operations that saving and reading ravola.ini needs, done the
// Windows way (implemented in win32/Win32Files.cpp, built only for
// Windows). The interface names no Windows type, so PreferencesFile stays
// with the standard library.
//
// Saves do not lock anything by hand: a file that a save is writing is held
// open, from its exclusive creation to its rename, with a sharing mode that
// refuses any other exclusive open. The removal of leftovers opens each
// candidate exclusively and deletes it through that handle, so a file still
// being written is never taken for a leftover, and there is no moment
// between creating a file and protecting it. (A byte-range lock would not
// stop a deletion, and a separate lock file would outlive a crash; the
// sharing modes are kept by the system, by Wine's server as well.)
class Win32Files final {
public:
    Win32Files() = delete;

    // Why a call failed: the C error number it stands for (EACCES, ENOSPC,
    // EROFS, ENOENT, EEXIST, EBUSY, EIO...) and the system's own words.
    struct Error {
        int number = 0;
        std::string text;
    };

    // What stands at a path (links not followed).
    enum class Entry { Missing, File, Folder, Device, Link, Unknown };
    static Entry entryAt(const std::filesystem::path& path);

    enum class Read { Read, Missing, Folder, Failed };
    // Reads the file's bytes, at most `limit` + 1 of them (so a longer file
    // shows as longer than `limit`).
    static Read readAtMost(const std::filesystem::path& path, std::uintmax_t limit,
                           std::string& bytes, Error& error);

    // A new file beside the one it is to replace, created exclusively under
    // "<target>.tmp-<digits>" and held open (see above) until it replaces
    // the target or is deleted with this object.
    class Replacement final {
    public:
        explicit Replacement(const std::filesystem::path& target);
        Replacement(const Replacement&) = delete;
        Replacement& operator=(const Replacement&) = delete;
        ~Replacement();

        // Whether the file was created; when not, why.
        bool created() const { return handle_ != nullptr; }
        const Error& error() const { return error_; }
        const std::filesystem::path& path() const { return path_; }

        // Writes all the bytes and flushes them to the disk.
        bool write(const std::string& bytes);
        // Puts the file in the target's place in one step, written through
        // to the disk, then closes it.
        bool replace(const std::filesystem::path& target);

    private:
        void* handle_ = nullptr;
        std::filesystem::path path_;
        Error error_;
    };

    // Deletes the files "<name>.tmp-<digits>" in `folder` that interrupted
    // saves left behind: regular files that no save holds open.
    static void removeLeftovers(const std::filesystem::path& folder, const std::string& name);

    // Keeps `target` under the first of `count` names (`nameOf(0)` ...) that
    // is free, as a second link to the same file or, where the file system
    // has none, as a copy; no existing name is replaced. The name taken, or
    // nothing with `error` (EEXIST when every name is taken).
    static std::optional<std::filesystem::path>
    keepAside(const std::filesystem::path& target, int count,
              const std::function<std::filesystem::path(int)>& nameOf, Error& error);

    // Deletes `backup` only while it is the same file as `target` (a second
    // link of it); whether it did.
    static bool dropIfSame(const std::filesystem::path& backup,
                           const std::filesystem::path& target);
};
