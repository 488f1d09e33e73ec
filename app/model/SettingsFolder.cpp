/*
 * Finds where the settings of the running copy live. The executable's path is read from the
 * /proc/self/exe link, and the data folder is that path's folder joined with binToData and made
 * canonical. Only when that folder exists is the user's folder looked up for ravola.ini.
 */
#include "SettingsFolder.h"

#include "UserFolder.h"

#include <system_error>
#include <utility>

namespace fs = std::filesystem;

fs::path SettingsFolder::runningExecutable() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self;
}

fs::path SettingsFolder::installedData(const fs::path& executable, const fs::path& binToData) {
    if (executable.empty()) {
        return {};
    }
    std::error_code error;
    const fs::path data = fs::canonical(executable.parent_path() / binToData, error);
    return !error && fs::is_directory(data, error) ? data : fs::path();
}

SettingsFolder::Place SettingsFolder::locate(const fs::path& executable, const fs::path& binToData,
                                             const char* xdgDataHome, const char* home) {
    Place place;
    place.installedData = installedData(executable, binToData);
    // A build-tree copy returns with every field empty; an empty folder means the working
    // directory.
    if (place.installedData.empty()) {
        return place;
    }
    UserFolder::Location user = UserFolder::locate(xdgDataHome, home);
    place.folder = std::move(user.folder);
    place.problem = std::move(user.whyNone);
    place.noFolder = std::move(user.problem);
    return place;
}
