// The ravola program on Windows: ravola.exe, one executable that holds the
// launcher, the virtual machine and the application. The launcher finds
// the machine through COM as it would find a server of its own: the class
// object is registered here, in this process, under the engine's class id
// before the launcher asks for it, so no DLL and no registry entry is
// needed.
//
// Where the program works (WindowsSettingsFolder): an unpacked copy in its
// own folder, where the pictures and ravola.ini lie beside ravola.exe; an
// installed copy (the installer's marker beside it) in %APPDATA%\Ravola,
// made at its first start with the pictures and the starting ravola.ini
// copied from the installed folder. When that folder cannot be made or
// entered, the program works in its own folder (an installed copy) or where
// it was started (an unpacked one), and the window says why and saves
// nothing.
#include "LauncherMain.h"
#include "RavolaMainClass.h"
#include "SettingsProblem.h"
#include "UserFolder.h"
#include "VirtualMachine.h"
#include "WinApi.h"
#include "WindowsPlaces.h"
#include "WindowsSettingsFolder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace {

// Enters `folder`; when that fails, says why.
std::optional<RavolaMainClass::NoFolder> enterFolder(const std::filesystem::path& folder) {
    std::error_code changed;
    if (!folder.empty()) {
        std::filesystem::current_path(folder, changed);
        if (!changed) {
            return std::nullopt;
        }
    } else {
        changed = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    const std::u8string name = folder.u8string();
    return RavolaMainClass::NoFolder{
        "cannot enter " + std::string(name.begin(), name.end()) + ": " + changed.message(),
        SettingsProblem::fromError(changed.default_error_condition().value(),
                                   SettingsProblem::Kind::NoPermission, folder)};
}

// Enters the folder this copy works in; when there is none, says why.
std::optional<RavolaMainClass::NoFolder>
enterSettingsFolder(const std::filesystem::path& executable) {
    const SettingsFolder::Place place =
        WindowsSettingsFolder::locate(executable, WindowsPlaces::appData());
    if (place.installedData.empty()) {
        return enterFolder(place.folder);
    }
    RavolaMainClass::NoFolder none;
    if (!place.problem.empty()) {
        none = {"no folder for the settings: " + place.problem, place.noFolder};
    } else if (UserFolder::prepare(place.folder, place.installedData, &none.reason, &none.problem,
                                   UserFolder::Pictures::Copy)) {
        std::optional<RavolaMainClass::NoFolder> failed = enterFolder(place.folder);
        if (!failed) {
            return std::nullopt;
        }
        none = std::move(*failed);
    }
    // The installed pictures and starting settings, saving nothing.
    std::error_code ignored;
    std::filesystem::current_path(place.installedData, ignored);
    return none;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandTail, int show) {
    const std::filesystem::path executable = WindowsPlaces::executable();
    const std::optional<RavolaMainClass::NoFolder> noFolder = enterSettingsFolder(executable);
    // The class object belongs to this thread's apartment, the one that the
    // launcher joins again (its CoInitialize then answers S_FALSE).
    const HRESULT com = CoInitialize(nullptr);
    VirtualMachine::install();
    const std::u8string path = executable.u8string();
    static std::string programName(path.begin(), path.end());
    // Windows keeps the copied line on the clipboard itself: no keeper.
    RavolaMainClass::bind(programName.data(), noFolder, {});
    const int status = LauncherMain(instance, previous, commandTail, show);
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return status;
}
