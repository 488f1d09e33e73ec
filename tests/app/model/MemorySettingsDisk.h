#pragma once

#include "SettingsDisk.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A SettingsDisk in memory, for the tests of SettingsStorage: entries by
// path (a file's bytes, shared by its hard links; a link's target; or just
// a kind), the failures and busy moments a test asks for, and a record of
// the steps a save took.
class MemorySettingsDisk final : public SettingsDisk {
public:
    struct Node {
        Kind kind = Kind::File;
        std::shared_ptr<std::string> bytes; // a file's, one for all its names
        std::filesystem::path target;       // a SymbolicLink's
        std::optional<Access> access;
    };
    std::map<std::filesystem::path, Node> nodes;

    // Empties the disk and its record for another save, leaving the
    // failures asked for.
    void startOver();

    void putFile(const std::filesystem::path& path, std::string bytes,
                 std::optional<Access> access = std::nullopt);
    void putKind(const std::filesystem::path& path, Kind kind);
    void putLink(const std::filesystem::path& path, const std::filesystem::path& target);
    // The bytes of the file at `path`, or nothing when no file is there.
    std::optional<std::string> bytesAt(const std::filesystem::path& path) const;
    bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) const;
    // The names in `folder`, sorted.
    std::vector<std::string> namesIn(const std::filesystem::path& folder) const;

    // Failures to give: reading a path (NotOpened or Failed), following a
    // link, creating, taking access, writing, keeping, replacing.
    std::map<std::filesystem::path, Error> notOpened;
    std::map<std::filesystem::path, Error> readFails;
    std::map<std::filesystem::path, Error> linkFails;
    std::optional<Error> createFails;
    std::optional<Error> accessFails;
    std::optional<Error> writeFails;
    std::optional<Error> keepFails;
    std::optional<Error> replaceFails;
    // How many attempts are answered otherwise first.
    int createTaken = 0; // Taken, whatever the name
    int sharedBusy = 0;  // the folder's shared lock Busy
    int replaceBusy = 0; // the replacement Busy ("Access is denied")
    bool exclusiveBusy = false;
    bool lockFails = false;
    // Called as `look` is asked, with how many times it was asked before.
    std::function<void(int)> onLook;

    // What the saves did, in order, by file names: "lock exclusive", "lock
    // shared", "release", "offer <name>", "read <name>", "create", "access",
    // "write", "keep <name>", "look <name>", "replace <name>", "drop
    // <name>", "delete" (a new file going unused) and "pause".
    std::vector<std::string> steps;
    std::vector<std::filesystem::path> created; // the names of the new files
    std::vector<std::chrono::milliseconds> pauses;
    std::optional<Found> accessGiven; // what takeAccess was given

    Found look(const std::filesystem::path& path) override;
    Link readLink(const std::filesystem::path& path, std::filesystem::path& target,
                  Error& error) override;
    Read readAtMost(const std::filesystem::path& path, std::uintmax_t limit, std::string& bytes,
                    Error& error) override;
    std::unique_ptr<FolderLock> folderLock(const std::filesystem::path& folder) override;
    std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder) override;
    void removeIfUnheld(const std::filesystem::path& path) override;
    std::unique_ptr<NewFile> createNew(const std::filesystem::path& path, Outcome& outcome,
                                       Error& error) override;
    Outcome keepAs(const std::filesystem::path& file, const std::filesystem::path& name,
                   Error& error) override;
    bool removeIfSame(const std::filesystem::path& name,
                      const std::filesystem::path& file) override;
    void pause(std::chrono::milliseconds time) override;

private:
    class Lock;
    class Pending;
    int looks_ = 0;
};
