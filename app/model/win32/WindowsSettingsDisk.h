#pragma once

#include "SettingsDisk.h"

// The settings' file operations on the Windows API. Nothing is locked by
// hand: a file that a save is writing is held open, from its exclusive
// creation to its replacement of the target, with a sharing mode that
// refuses any other exclusive open. The removal of leftovers opens each
// candidate exclusively and deletes it through that handle, so a file still
// being written is never taken for a leftover, and there is no moment
// between creating a file and protecting it. (A byte-range lock would not
// stop a deletion, and a separate lock file would outlive a crash; the
// sharing modes are kept by the system, by Wine's server as well.) Links
// (reparse points) are not followed: a save leaves one as it is.
class WindowsSettingsDisk final : public SettingsDisk {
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
