#pragma once

#include "ConsoleOutputText.h"
#include "OutputBuffer.h"

#include <cstddef>
#include <string>

// Buffered output (OutputBuffer) to a Windows handle (standard output or
// error). The bytes are UTF-8. A console window gets them as UTF-16 through
// the console's own text call, so Hungarian letters show whatever the
// console's code page; a pipe or a file gets the bytes as they are, nothing
// added (LF stays LF). A failed write throws std::system_error ("cannot
// write the output: ...", with the matching generic error code: broken_pipe
// for a reader that went away). The handle is the Windows HANDLE, as void*.
class HandleWriteBuffer final : public OutputBuffer {
public:
    explicit HandleWriteBuffer(void* handle, std::size_t size = std::size_t{1} << 16);

protected:
    void writeOut(const char* data, std::size_t size) override;

private:
    void writeBytes(const char* data, std::size_t size);
    void writeConsole(const char* data, std::size_t size);

    void* handle_;
    // Whether the handle is a console window (its text goes out as UTF-16).
    bool console_;
    // For a console: the text of the bytes, kept from write to write.
    ConsoleOutputText consoleText_;
    std::u16string text_;
};
