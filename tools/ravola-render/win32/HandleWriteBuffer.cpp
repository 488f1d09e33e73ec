#include "HandleWriteBuffer.h"

#include "WindowsErrors.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Bytes handed to the console at a time (as at most as many units): older
// consoles refuse large writes.
constexpr std::size_t kConsoleChunk = 8192;

// Bytes a pipe or file is given at a time (WriteFile counts in a DWORD).
constexpr std::size_t kFileChunk = std::size_t{1} << 30;

} // namespace

HandleWriteBuffer::HandleWriteBuffer(void* handle, std::size_t size)
    : handle_(handle), console_(false), buffer_(size) {
    DWORD mode = 0;
    // Only a console window answers this: a pipe, a file or a device does not.
    console_ = ::GetConsoleMode(handle_, &mode) != 0;
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

HandleWriteBuffer::int_type HandleWriteBuffer::overflow(int_type c) {
    drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize HandleWriteBuffer::xsputn(const char* s, std::streamsize n) {
    const auto size = static_cast<std::size_t>(n);
    const auto room = static_cast<std::size_t>(epptr() - pptr());
    if (size <= room) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(size));
    } else if (size < buffer_.size()) {
        drain();
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(size));
    } else {
        drain(s, size); // too large to be worth a copy
    }
    return n;
}

int HandleWriteBuffer::sync() {
    drain();
    return 0;
}

void HandleWriteBuffer::drain(const char* extra, std::size_t extraSize) {
    const auto buffered = static_cast<std::size_t>(pptr() - pbase());
    // Reset first: after a failure the bytes are not offered again.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    writeAll(buffer_.data(), buffered);
    writeAll(extra, extraSize);
}

void HandleWriteBuffer::writeAll(const char* data, std::size_t size) {
    if (size == 0) {
        return;
    }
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
