#pragma once

#include "OutputBuffer.h"

#include <cstddef>

// Buffered output to a file descriptor (OutputBuffer); a failed write throws
// std::system_error ("cannot write the output: ...", with the system's error
// code).
class FdWriteBuffer final : public OutputBuffer {
public:
    explicit FdWriteBuffer(int fd, std::size_t size = std::size_t{1} << 16);

protected:
    void writeOut(const char* data, std::size_t size) override;

private:
    int fd_;
};
