/*
 * Sends a buffer's bytes to a file descriptor, calling write until every byte has gone out, since
 * one call may take only part of them.
 */
#include "FdWriteBuffer.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

FdWriteBuffer::FdWriteBuffer(int fd, std::size_t size) : OutputBuffer(size), fd_(fd) {}

void FdWriteBuffer::writeOut(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            // A signal interrupted the call before it wrote anything, so it is simply retried.
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "cannot write the output");
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}
