#pragma once

#include <filesystem>

// What a Windows program of Ravola's asks the system to find its settings
// (implemented in win32/WindowsPlaces.cpp, built only for Windows): the
// full path of the running executable and the user's %APPDATA%. Either is
// empty when the system does not say.
class WindowsPlaces final {
public:
    WindowsPlaces() = delete;

    static std::filesystem::path executable();
    static std::filesystem::path appData();
};
