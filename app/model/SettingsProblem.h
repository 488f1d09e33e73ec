#pragma once

#include <filesystem>
#include <string>

// Why the settings could not be read, saved or given a folder, in a form
// that a message to the user is made from: what kind of failure it was, the
// file or folder concerned and the system's own words. The English line on
// standard error is made beside it and says the same.
struct SettingsProblem final {
    enum class Kind {
        Unreadable,   // no permission to read the file
        TooLarge,     // larger than PreferencesFile::MAXSIZE
        NotSettings,  // no line of a setting in any encoding read (PreferencesFile::isSettings)
        NotAFile,     // a folder, a named pipe, a device... where the file should be
        NoPermission, // a folder that may not be written (or entered)
        DiskFull,     // no space left on the disk, or the user's quota is used up
        ReadOnly,     // a read-only file system
        BackupsTaken, // the file was not read, and every backup name for it is taken
        NoHome,       // HOME is not set or not an absolute path: no folder is known
        NoAppData,    // the same of APPDATA, for an installed Windows copy
        InTheWay,     // a file or a link to nothing where the settings folder should be
        Other,        // anything else: the detail says what
    };
    // What stands at `path`, where it matters (NotAFile, InTheWay).
    enum class Entry { Unknown, File, Folder, Pipe, Device, Socket, DanglingLink };

    Kind kind = Kind::Other;
    // The settings file read or saved (absolute, links followed: the file
    // really concerned, never a temporary one of the save); for a settings
    // folder that could not be made, what is in its way, or the folder that
    // may not be written or entered. Empty when there is none (NoHome, NoAppData).
    std::filesystem::path path;
    // The system's reason, in its own English words ("Permission denied",
    // "No space left on device"); never the name of a temporary file.
    std::string detail;
    Entry entry = Entry::Unknown;

    // The kind that a failed system call's error number stands for: a full
    // disk or quota, a read-only file system, or `denied` for a refused
    // permission (EACCES, EPERM); anything else is Other.
    static Kind kindOfError(int error, Kind denied);

    // `path` made absolute, with the links along it followed as far as it
    // exists, for naming it to the user.
    static std::filesystem::path realPath(const std::filesystem::path& path);

    // The problem of a failed call's error number: the kind it stands for
    // (`denied` for a refused permission), `path` as realPath gives it and
    // the system's text of the number as the detail.
    static SettingsProblem fromError(int error, Kind denied, const std::filesystem::path& path);

    bool operator==(const SettingsProblem&) const = default;
};
