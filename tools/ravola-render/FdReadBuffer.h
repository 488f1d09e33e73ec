#pragma once

#include <cstddef>
#include <streambuf>
#include <vector>

// Buffered input from a file descriptor that never keeps its reader's answers
// back: when no input is ready and the next read would wait, the given output
// buffers are synced first, so a caller that writes a line and waits for its
// result gets it at once. A failed read throws std::system_error ("cannot read
// the input: ...") instead of looking like the end of the input.
class FdReadBuffer final : public std::streambuf {
public:
    FdReadBuffer(int fd, std::vector<std::streambuf*> syncBeforeWaiting,
                 std::size_t size = std::size_t{1} << 16);

protected:
    int_type underflow() override;

private:
    bool inputReady() const;

    int fd_;
    std::vector<std::streambuf*> outputs_;
    std::vector<char> buffer_;
};
