/*
 * Decides where a Windows copy keeps its settings. Without the marker file it uses the
 * executable's folder. With the marker it uses a folder under APPDATA, or gives the user a reason
 * when APPDATA is not absolute.
 */
#include "WindowsSettingsFolder.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

bool WindowsSettingsFolder::installed(const fs::path& executable) {
    if (executable.empty()) {
        return false;
    }
    std::error_code ignored;
    return fs::is_regular_file(executable.parent_path() / MARKER, ignored);
}

SettingsFolder::Place WindowsSettingsFolder::locate(const fs::path& executable,
                                                    const fs::path& appData) {
    SettingsFolder::Place place;
    if (!installed(executable)) {
        place.folder = executable.parent_path();
        return place;
    }
    place.installedData = executable.parent_path();
    if (appData.is_absolute()) {
        place.folder = appData / FOLDER;
        return place;
    }
    // APPDATA goes into the reason through its UTF-8 form, so the message shows the characters it
    // held.
    const std::u8string given = appData.u8string();
    place.problem = appData.empty() ? std::string("APPDATA is not set")
                                    : "APPDATA is not an absolute path: " +
                                          std::string(given.begin(), given.end());
    place.noFolder = {SettingsProblem::Kind::NoAppData, {}, place.problem};
    return place;
}
