#pragma once

#include "SettingsDisk.h"

// The settings' file operations on POSIX: a bounded read that does not hang
// on a named pipe, new files made with O_EXCL and held with flock until
// they are renamed over their target (then the folder is flushed), the
// folder's flock for the removal of leftovers, hard links as backups.
class PosixSettingsDisk final : public SettingsDisk {
public:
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
};
