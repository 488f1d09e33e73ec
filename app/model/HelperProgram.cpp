/*
 * Finds a helper program next to the running executable, else under BuildConfig::BIN_TO_LIBEXEC
 * relative to it. The first candidate that is a regular file wins and comes back lexically
 * normalized.
 */
#include "HelperProgram.h"

#include "BuildConfig.h"
#include "SettingsFolder.h"

#include <system_error>

std::filesystem::path HelperProgram::find(std::string_view name) {
    const std::filesystem::path self = SettingsFolder::runningExecutable();
    return self.empty() ? std::filesystem::path() : find(name, self);
}

std::filesystem::path HelperProgram::find(std::string_view name,
                                          const std::filesystem::path& self) {
    const std::filesystem::path here = self.parent_path();
    for (const std::filesystem::path& candidate :
         {here / name, here / BuildConfig::BIN_TO_LIBEXEC / name}) {
        // With an error code, a candidate that cannot be checked counts as absent rather than
        // throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate.lexically_normal();
        }
    }
    return {};
}
