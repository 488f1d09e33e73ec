#pragma once

#include "ConsoleOutputText.h"

#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

// Buffered output to a Windows handle (standard output or error). The bytes
// are UTF-8. A console window gets them as UTF-16 through the console's own
// text call, so Hungarian letters show whatever the console's code page; a
// pipe or a file gets the bytes as they are, nothing added (LF stays LF).
// Bytes stay in the buffer until it is full or synced; a failed write throws
// std::system_error ("cannot write the output: ...", with the matching
// generic error code: broken_pipe for a reader that went away) instead of
// being lost quietly. The handle is the Windows HANDLE, as void*.
class HandleWriteBuffer final : public std::streambuf {
public:
    explicit HandleWriteBuffer(void* handle, std::size_t size = std::size_t{1} << 16);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    // Writes everything buffered, then `extra` unbuffered.
    void drain(const char* extra = nullptr, std::size_t extraSize = 0);
    void writeAll(const char* data, std::size_t size);
    void writeBytes(const char* data, std::size_t size);
    void writeConsole(const char* data, std::size_t size);

    void* handle_;
    // Whether the handle is a console window (its text goes out as UTF-16).
    bool console_;
    std::vector<char> buffer_;
    // For a console: the text of the bytes, kept from write to write.
    ConsoleOutputText consoleText_;
    std::u16string text_;
};
