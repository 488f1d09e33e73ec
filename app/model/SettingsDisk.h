#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file operations that reading and saving ravola.ini needs, each done
// once, in standard C++ terms: SettingsStorage holds the rules around them
// (what is read, what a save may replace, the backup names, the retries,
// what is told). The build links one implementation, PosixSettingsDisk
// (posix/) or WindowsSettingsDisk (win32/); the tests of the rules use one
// in memory.
class SettingsDisk {
public:
    virtual ~SettingsDisk() = default;

    // The disk of the system the program runs on, as the linked
    // implementation gives it. It keeps no state of its own (a lock or a
    // new file is an object of its own), so one serves every thread.
    static SettingsDisk& ofThisSystem();

    // Why a call failed: the C error number it stands for (EACCES, ENOSPC,
    // EROFS, EEXIST, EIO...) and the system's own words.
    struct Error {
        int number = 0;
        std::string text;
    };

    // What an attempt that someone else may stand in the way of did; unless
    // Done, the error says why.
    enum class Outcome {
        Done,
        Taken,  // the name exists already, whatever it is
        Busy,   // another save (or program) holds it for a moment: try again
        Failed, // for good
    };

    // What stands at a path, links not followed. Device is a device of a
    // system that does not say which kind; Link is a link that a save does
    // not follow (SymbolicLink one it may).
    enum class Kind {
        Missing,
        File,
        Folder,
        Pipe,
        CharacterDevice,
        BlockDevice,
        Device,
        Socket,
        SymbolicLink,
        Link,
        Unknown,
    };
    // The owner and the permission bits of a file, where the system keeps
    // them (a user and a group id, the mode's lowest 12 bits).
    struct Access {
        std::uint32_t owner = 0;
        std::uint32_t group = 0;
        std::uint32_t mode = 0;
    };
    struct Found {
        Kind kind = Kind::Missing;
        std::optional<Access> access;
    };
    virtual Found look(const std::filesystem::path& path) = 0;

    // Whether `path` is a link that a save follows, and where it points
    // (as the link says it, maybe relative to its folder).
    enum class Link { None, Points, Failed };
    virtual Link readLink(const std::filesystem::path& path, std::filesystem::path& target,
                          Error& error) = 0;

    // Reads the file's bytes, at most `limit` + 1 of them (so a longer file
    // shows as longer than `limit`). A pipe is read until its writer is
    // done, one without a writer reads as empty; a device as far as the
    // bound.
    enum class Read { Read, Missing, Folder, NotOpened, Failed };
    virtual Read readAtMost(const std::filesystem::path& path, std::uintmax_t limit,
                            std::string& bytes, Error& error) = 0;

    // The lock of the folder a save works in, released when the object
    // goes. Exclusive for removing leftovers, shared around creating a new
    // file; a system whose new files are guarded from creation on has
    // nothing to take, and every attempt is Done.
    class FolderLock {
    public:
        virtual ~FolderLock() = default;
        virtual Outcome tryExclusive() = 0;
        virtual Outcome tryShared() = 0;
        virtual void release() = 0;
    };
    virtual std::unique_ptr<FolderLock> folderLock(const std::filesystem::path& folder) = 0;

    // The paths of what a folder holds (none when it cannot be read).
    virtual std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder) = 0;
    // Removes a leftover of an interrupted save: a regular file of this
    // user that no save holds. Anything else stays.
    virtual void removeIfUnheld(const std::filesystem::path& path) = 0;

    // A file a save writes, made new (never over an existing name) and held
    // so that no other save takes it for a leftover. Deleted when the object
    // goes, unless it has replaced its target.
    class NewFile {
    public:
        virtual ~NewFile() = default;
        // Gives it the owner and permission bits of the file it replaces
        // (`replaced`, as looked at before), or keeps those it was made
        // with, adding read and write for the owner; where the system keeps
        // neither, nothing.
        virtual bool takeAccess(const Found& replaced, Error& error) = 0;
        // Writes all the bytes and flushes them to the disk.
        virtual bool write(std::string_view bytes, Error& error) = 0;
        // Puts the file in the target's place in one step, on the disk
        // before it answers.
        virtual Outcome replace(const std::filesystem::path& target, Error& error) = 0;
    };
    // Null unless Done.
    virtual std::unique_ptr<NewFile> createNew(const std::filesystem::path& path, Outcome& outcome,
                                               Error& error) = 0;

    // Gives `file` the further name `name`, as a second link to it or,
    // where the file system has none, as a copy.
    virtual Outcome keepAs(const std::filesystem::path& file, const std::filesystem::path& name,
                           Error& error) = 0;
    // Removes the name `name` only while it and `file` name the same file;
    // whether it did.
    virtual bool removeIfSame(const std::filesystem::path& name,
                              const std::filesystem::path& file) = 0;

    // Waits before another attempt at something Busy.
    virtual void pause(std::chrono::milliseconds time) = 0;
};
