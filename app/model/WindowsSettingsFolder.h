#pragma once

#include "SettingsFolder.h"

#include <filesystem>

// Where the settings of Ravola's Windows programs live, shared by ravola.exe
// and ravola-render.exe so both read the same ravola.ini.
//
// A copy is installed when the file `installed` lies beside its executable:
// the installer writes it and the uninstaller removes it; an unpacked zip has
// none. A marker (rather than "the executable lies under Program Files")
// holds wherever the user chose to install, says nothing about a portable
// copy that happens to be unpacked there, and a test makes either kind in
// any folder. An installed copy keeps the user's settings in
// %APPDATA%\Ravola (its pictures copied there from the installed folder, see
// UserFolder::prepare with Pictures::Copy) and never writes into its own
// folder; an unpacked copy works in its own folder.
class WindowsSettingsFolder final {
public:
    WindowsSettingsFolder() = delete;

    // The marker's name, beside the executable.
    static constexpr const char* MARKER = "installed";
    // The settings folder's name in %APPDATA%.
    static constexpr const char* FOLDER = "Ravola";

    // Whether the copy whose executable is `executable` is installed: a
    // regular file MARKER beside it (a folder of that name is no marker).
    static bool installed(const std::filesystem::path& executable);

    // Where the settings of the copy whose executable is `executable` live,
    // with `appData` the value of %APPDATA% (empty when it is not set).
    // Installed: `installedData` is the executable's folder and `folder`
    // appData\Ravola, or empty with `problem` and `noFolder` (NoAppData) when
    // appData is not an absolute path. Unpacked: `installedData` is empty
    // and `folder` is the executable's own folder.
    static SettingsFolder::Place locate(const std::filesystem::path& executable,
                                        const std::filesystem::path& appData);
};
