/*
 * Maps a few Windows error codes onto errno values in the generic category, and wraps the thread's
 * last Windows error in a std::system_error.
 */
#include "WindowsErrors.h"

#include <windows.h>

#include <cerrno>

std::error_code WindowsErrors::generic(unsigned long windowsError) {
    // Every code the switch does not list stays EIO.
    int error = EIO;
    switch (windowsError) {
    case ERROR_BROKEN_PIPE:        // the other end is closed
    case ERROR_NO_DATA:            // the pipe is being closed
    case ERROR_PIPE_NOT_CONNECTED: // the reader has gone
        error = EPIPE;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        error = ENOSPC;
        break;
    case ERROR_INVALID_HANDLE:
        error = EBADF;
        break;
    case ERROR_ACCESS_DENIED:
        error = EACCES;
        break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        error = ENOMEM;
        break;
    default:
        break;
    }
    return {error, std::generic_category()};
}

// GetLastError is read here, so no other Windows call may come between the failure and this call.
std::system_error WindowsErrors::lastError(const std::string& what) {
    return std::system_error(generic(::GetLastError()), what);
}
