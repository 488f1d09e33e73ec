#pragma once

#include <filesystem>
#include <string_view>

// Finds the helper programs that come with this program (the clipboard
// keeper, the error box): beside the running program, where the build puts
// every program, else in the installed helper folder relative to it
// (BuildConfig::BIN_TO_LIBEXEC, so a staged or relocated installation works
// too). Never through PATH or the working directory, so no other program of
// the same name is ever started.
class HelperProgram final {
public:
    HelperProgram() = delete;

    // The helper `name` of the running program; empty when it is in neither
    // place (or the running program cannot be found).
    static std::filesystem::path find(std::string_view name);
    // The helper `name` of the program at `self`.
    static std::filesystem::path find(std::string_view name, const std::filesystem::path& self);
};
