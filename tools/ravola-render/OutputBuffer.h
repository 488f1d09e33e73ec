#pragma once

#include <cstddef>
#include <streambuf>
#include <vector>

// Buffered output whose bytes go out through writeOut, which a subclass
// gives for its kind of output (a file descriptor, a Windows handle). Bytes
// stay in the buffer until it is full or synced; a write larger than the
// buffer goes out unbuffered after what is buffered. writeOut throws on a
// failed write (std::system_error), so that no output is lost quietly; the
// failed bytes are not offered again.
class OutputBuffer : public std::streambuf {
public:
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

protected:
    explicit OutputBuffer(std::size_t size);
    ~OutputBuffer() override = default;

    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

    // Writes all of `size` bytes (never 0) or throws.
    virtual void writeOut(const char* data, std::size_t size) = 0;

private:
    // Writes everything buffered, then `extra` unbuffered.
    void drain(const char* extra = nullptr, std::size_t extraSize = 0);

    std::vector<char> buffer_;
};
