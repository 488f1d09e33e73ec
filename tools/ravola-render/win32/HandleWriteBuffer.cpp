#include "HandleWriteBuffer.h"

#include "WindowsErrors.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

namespace {

// Bytes handed to the console at a time (as at most as many units): older
// consoles refuse large writes.
constexpr std::size_t kConsoleChunk = 8192;

// Bytes a pipe or file is given at a time (WriteFile counts in a DWORD).
constexpr std::size_t kFileChunk = std::size_t{1} << 30;

} // namespace

HandleWriteBuffer::HandleWriteBuffer(void* handle, std::size_t size)
    : OutputBuffer(size), handle_(handle), console_(false) {
    DWORD mode = 0;
    // Only a console window answers this: a pipe, a file or a device does not.
    console_ = ::GetConsoleMode(handle_, &mode) != 0;
}

void HandleWriteBuffer::writeOut(const char* data, std::size_t size) {
    if (console_) {
        writeConsole(data, size);
    } else {
        writeBytes(data, size);
    }
}

void HandleWriteBuffer::writeBytes(const char* data, std::size_t size) {
    while (size > 0) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min(size, kFileChunk));
        if (!::WriteFile(handle_, data, chunk, &written, nullptr)) {
            throw WindowsErrors::lastError("cannot write the output");
        }
        data += written;
        size -= written;
    }
}

void HandleWriteBuffer::writeConsole(const char* data, std::size_t size) {
    for (std::size_t at = 0; at < size; at += kConsoleChunk) {
        text_.clear();
        consoleText_.take(std::string_view(data + at, std::min(size - at, kConsoleChunk)), text_);
        for (std::size_t done = 0; done < text_.size();) {
            DWORD written = 0;
            if (!::WriteConsoleW(handle_, text_.data() + done,
                                 static_cast<DWORD>(text_.size() - done), &written, nullptr) ||
                written == 0) {
                throw WindowsErrors::lastError("cannot write the output");
            }
            done += written;
        }
    }
}
