/*
 * Makes a std::streambuf read a descriptor. underflow refills the buffer with one read and syncs
 * the given outputs first whenever that read would wait.
 */
#include "FdReadBuffer.h"

#include <cerrno>
#include <poll.h>
#include <system_error>
#include <unistd.h>
#include <utility>

FdReadBuffer::FdReadBuffer(int fd, std::vector<std::streambuf*> syncBeforeWaiting, std::size_t size)
    : fd_(fd), outputs_(std::move(syncBeforeWaiting)), buffer_(size) {
    // The get area starts empty, so the first read goes through underflow.
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

bool FdReadBuffer::inputReady() const {
    pollfd request{fd_, POLLIN, 0};
    // Ready also covers the end of the input and errors: the read reports them.
    return ::poll(&request, 1, 0) == 1;
}

FdReadBuffer::int_type FdReadBuffer::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    // The outputs are synced only when the read would block; ready input is read without syncing.
    if (!inputReady()) {
        for (std::streambuf* output : outputs_) {
            output->pubsync();
        }
    }
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot read the input");
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    // When got is 0, the get area stays empty, so the next call tries the descriptor again.
    return got == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}
