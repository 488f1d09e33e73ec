#include "FdWriteBuffer.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

FdWriteBuffer::FdWriteBuffer(int fd, std::size_t size) : fd_(fd), buffer_(size) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdWriteBuffer::int_type FdWriteBuffer::overflow(int_type c) {
    drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize FdWriteBuffer::xsputn(const char* s, std::streamsize n) {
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

int FdWriteBuffer::sync() {
    drain();
    return 0;
}

void FdWriteBuffer::drain(const char* extra, std::size_t extraSize) {
    const auto buffered = static_cast<std::size_t>(pptr() - pbase());
    // Reset first: after a failure the bytes are not offered again.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    writeAll(buffer_.data(), buffered);
    writeAll(extra, extraSize);
}

void FdWriteBuffer::writeAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "cannot write the output");
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}
