#include "HandleReadBuffer.h"

#include "WindowsErrors.h"

#include <windows.h>

#include <algorithm>
#include <utility>

namespace {

// Typed units asked of the console at a time; their UTF-8 fits the buffer.
constexpr std::size_t kConsoleUnits = 4096;

} // namespace

HandleReadBuffer::HandleReadBuffer(void* handle, std::vector<std::streambuf*> syncBeforeWaiting,
                                   std::size_t size)
    : handle_(handle), console_(false), outputs_(std::move(syncBeforeWaiting)),
      buffer_(std::max(size, 3 * kConsoleUnits + 3)) {
    DWORD mode = 0;
    console_ = ::GetConsoleMode(handle_, &mode) != 0;
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

bool HandleReadBuffer::inputReady() const {
    switch (::GetFileType(handle_)) {
    case FILE_TYPE_DISK:
        return true; // a file never waits
    case FILE_TYPE_PIPE: {
        DWORD available = 0;
        // A pipe that cannot say (its writer is gone, or it is not a pipe
        // Windows can ask) counts as waiting: the output is synced first,
        // and the read reports what there is.
        return ::PeekNamedPipe(handle_, nullptr, 0, nullptr, &available, nullptr) && available > 0;
    }
    default:
        return false; // a console or a device: assume the read waits
    }
}

HandleReadBuffer::int_type HandleReadBuffer::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    if (!inputReady()) {
        for (std::streambuf* output : outputs_) {
            output->pubsync();
        }
    }
    const std::size_t got = console_ ? readConsole() : readBytes();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return got == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

std::size_t HandleReadBuffer::readBytes() {
    DWORD got = 0;
    if (!::ReadFile(handle_, buffer_.data(), static_cast<DWORD>(buffer_.size()), &got, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
            return 0; // the writer closed its end: the end of the input
        }
        throw std::system_error(WindowsErrors::generic(error), "cannot read the input");
    }
    return got;
}

std::size_t HandleReadBuffer::readConsole() {
    std::string bytes;
    // A read of a lone high surrogate gives no bytes yet: read on.
    while (bytes.empty() && !consoleText_.ended()) {
        wchar_t typed[kConsoleUnits];
        DWORD got = 0;
        if (!::ReadConsoleW(handle_, typed, kConsoleUnits, &got, nullptr)) {
            throw WindowsErrors::lastError("cannot read the input");
        }
        if (got == 0) {
            consoleText_.end(bytes);
        } else {
            consoleText_.take(std::u16string(typed, typed + got), bytes);
        }
    }
    // At most three bytes for each unit read, and one U+FFFD: the buffer has room.
    std::copy(bytes.begin(), bytes.end(), buffer_.begin());
    return bytes.size();
}
