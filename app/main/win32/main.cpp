// The ravola program on Windows: ravola.exe, one executable that holds the
// launcher, the virtual machine and the application. The launcher finds
// the machine through COM as it would find a server of its own: the class
// object is registered here, in this process, under the engine's class id
// before the launcher asks for it, so no DLL and no registry entry is
// needed.
//
// The program works in its own folder: the pictures and ravola.ini lie
// beside ravola.exe (the unpacked copy works where it was unpacked). When
// that folder cannot be entered, the program works where it was started,
// and the window says why and saves nothing.
#include "LauncherMain.h"
#include "RavolaMainClass.h"
#include "SettingsProblem.h"
#include "VirtualMachine.h"
#include "WinApi.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace {

// The full path of this executable; empty when the system does not say.
std::filesystem::path executablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// Enters the executable's folder; when that fails, says why.
std::optional<RavolaMainClass::NoFolder> enterOwnFolder(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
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

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandTail, int show) {
    const std::filesystem::path executable = executablePath();
    const std::optional<RavolaMainClass::NoFolder> noFolder = enterOwnFolder(executable);
    // The class object belongs to this thread's apartment, the one that the
    // launcher joins again (its CoInitialize then answers S_FALSE).
    const HRESULT com = CoInitialize(nullptr);
    VirtualMachine::install();
    const std::u8string path = executable.u8string();
    static std::string programName(path.begin(), path.end());
    RavolaMainClass::bind(programName.data(), noFolder);
    const int status = LauncherMain(instance, previous, commandTail, show);
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return status;
}
