#pragma once

#include "SettingsProblem.h"

#include <filesystem>
#include <string>

// Which copy of Ravola is running and where its settings are, shared by the
// window and the command-line renderer so both read the same ravola.ini.
//
// An installed copy has its data folder at a fixed relative path from the
// folder of its executable (bin/../share/ravola for a package); it keeps the
// user's settings in the user's folder (UserFolder::locate). A copy run from
// its build tree has no such folder and works in the working directory.
class SettingsFolder final {
public:
    SettingsFolder() = delete;

    // The running program's executable (/proc/self/exe); empty when unknown.
    static std::filesystem::path runningExecutable();

    // The data folder of an installed copy whose executable is `executable`:
    // `binToData` from the executable's folder, made canonical, when that is
    // a folder; empty for a build-tree copy.
    static std::filesystem::path installedData(const std::filesystem::path& executable,
                                               const std::filesystem::path& binToData);

    // Where the settings of a copy live.
    struct Place {
        std::filesystem::path installedData; // empty for a build-tree copy
        // The folder of ravola.ini: the user's folder for an installed copy,
        // empty (the working directory) for a build-tree copy, and empty
        // with `problem` set when an installed copy finds no user's folder.
        std::filesystem::path folder;
        std::string problem;
        // With `problem`: the same for the user (UserFolder::Location).
        SettingsProblem noFolder;
    };
    static Place locate(const std::filesystem::path& executable,
                        const std::filesystem::path& binToData, const char* xdgDataHome,
                        const char* home);
};
