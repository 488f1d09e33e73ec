/*
 * Turns a failed call's error number into the kind of problem the user is told of, and turns a
 * path into the absolute form, with links followed, that is named to the user.
 */
#include "SettingsProblem.h"

#include <cerrno>
#include <cstring>
#include <system_error>

SettingsProblem::Kind SettingsProblem::kindOfError(int error, Kind denied) {
    switch (error) {
    case EACCES:
    case EPERM:
        return denied;
    case ENOSPC:
#ifdef EDQUOT
    // EDQUOT is only defined on some systems, so a used-up quota counts as a full disk only where
    // it exists.
    case EDQUOT:
#endif
        return Kind::DiskFull;
    case EROFS:
        return Kind::ReadOnly;
    default:
        return Kind::Other;
    }
}

std::filesystem::path SettingsProblem::realPath(const std::filesystem::path& path) {
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    if (failed) {
        return path;
    }
    // Relative to the working directory even when nothing of it exists.
    std::filesystem::path real = std::filesystem::weakly_canonical(absolute, failed);
    return failed || real.empty() ? absolute.lexically_normal() : real;
}

SettingsProblem SettingsProblem::fromError(int error, Kind denied,
                                           const std::filesystem::path& path) {
    return {kindOfError(error, denied), realPath(path), std::strerror(error)};
}
