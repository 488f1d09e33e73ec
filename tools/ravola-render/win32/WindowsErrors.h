#pragma once

#include <string>
#include <system_error>

// Windows' error codes as the program reports them.
class WindowsErrors final {
public:
    WindowsErrors() = delete;

    // The generic (errno) error for a Windows error code of a read or a
    // write, so that messages read as on other systems ("No space left on
    // device") and a closed pipe is std::errc::broken_pipe; EIO for a code
    // without a match.
    static std::error_code generic(unsigned long windowsError);

    // A system_error for the calling thread's last Windows error, saying `what`.
    static std::system_error lastError(const std::string& what);
};
