/*
 * Finds the running program's path and the APPDATA folder, returning an empty path when either
 * cannot be had.
 */
#include "WindowsPlaces.h"

#include <windows.h>

#include <string>

std::filesystem::path WindowsPlaces::executable() {
    // The buffer starts at MAX_PATH (260) and doubles, to 520 and beyond, while the returned
    // length fills it.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        // A path that fills the buffer may have been cut: ask again with more.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::filesystem::path WindowsPlaces::appData() {
    const DWORD size = ::GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring value(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", value.data(), size);
    // The first call counts the terminator and the second does not. A length at or above size
    // means the variable grew between the two calls.
    if (length == 0 || length >= size) {
        return {};
    }
    value.resize(length);
    return value;
}
