#pragma once

#include <cstddef>
#include <streambuf>
#include <vector>

// Buffered output to a file descriptor. Bytes stay in the buffer until it is
// full or synced; a failed write throws std::system_error ("cannot write the
// output: ...", with the system's error code) instead of being lost quietly.
class FdWriteBuffer final : public std::streambuf {
public:
    explicit FdWriteBuffer(int fd, std::size_t size = std::size_t{1} << 16);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    // Writes everything buffered, then `extra` unbuffered.
    void drain(const char* extra = nullptr, std::size_t extraSize = 0);
    void writeAll(const char* data, std::size_t size);

    int fd_;
    std::vector<char> buffer_;
};
