#include "HandleWriteBuffer.h"

#include "Utf8.h"
#include "WindowsErrors.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Units handed to the console at a time: older consoles refuse large writes.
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
    // A character that a buffer boundary cut waits for its other bytes.
    partial_.append(data, size);
    const std::string_view whole(partial_.data(), Utf8::characterBoundary(partial_));
    std::vector<wchar_t> text(kConsoleChunk);
    for (std::string_view rest = whole; !rest.empty();) {
        // A piece of whole characters (U+FFFD for a byte that is not UTF-8,
        // a safety net: the program writes well-formed text).
        std::size_t take = std::min(rest.size(), kConsoleChunk);
        if (take < rest.size()) {
            take = Utf8::characterBoundary(rest.substr(0, take));
        }
        const int units = ::MultiByteToWideChar(CP_UTF8, 0, rest.data(), static_cast<int>(take),
                                                text.data(), static_cast<int>(text.size()));
        if (units <= 0) {
            throw WindowsErrors::lastError("cannot write the output");
        }
        for (int at = 0; at < units;) {
            DWORD written = 0;
            if (!::WriteConsoleW(handle_, text.data() + at, static_cast<DWORD>(units - at),
                                 &written, nullptr) ||
                written == 0) {
                throw WindowsErrors::lastError("cannot write the output");
            }
            at += static_cast<int>(written);
        }
        rest.remove_prefix(take);
    }
    partial_.erase(0, whole.size());
}
