/*
 * Gathers bytes in a fixed buffer set up as the put area and hands them to writeOut when it fills,
 * on sync, or when a write is too large to be worth a copy.
 */
#include "OutputBuffer.h"

#include <cstring>

OutputBuffer::OutputBuffer(std::size_t size) : buffer_(size) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
    drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize OutputBuffer::xsputn(const char* s, std::streamsize n) {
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

int OutputBuffer::sync() {
    drain();
    return 0;
}

void OutputBuffer::drain(const char* extra, std::size_t extraSize) {
    const auto buffered = static_cast<std::size_t>(pptr() - pbase());
    // Reset first: after a failure the bytes are not offered again.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (buffered > 0) {
        writeOut(buffer_.data(), buffered);
    }
    if (extraSize > 0) {
        writeOut(extra, extraSize);
    }
}
