#pragma once

#include "ConsoleInputText.h"

#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

// Buffered input from a Windows handle (standard input) that never keeps its
// reader's answers back: when no input is ready and the next read would wait,
// the given output buffers are synced first, so a caller that writes a line
// and waits for its result gets it at once. A pipe and a file give their
// bytes as they are (UTF-8 expected; CR LF is the line reader's business); a
// console window gives its typed text as UTF-8, and a line that starts with
// Ctrl+Z ends the input there, as Windows' console programs do. A writer that
// closed its end of a pipe is the end of the input; any other failed read
// throws std::system_error ("cannot read the input: ..."). The handle is the
// Windows HANDLE, as void*.
class HandleReadBuffer final : public std::streambuf {
public:
    HandleReadBuffer(void* handle, std::vector<std::streambuf*> syncBeforeWaiting,
                     std::size_t size = std::size_t{1} << 16);

protected:
    int_type underflow() override;

private:
    bool inputReady() const;
    std::size_t readBytes();
    std::size_t readConsole();

    void* handle_;
    bool console_;
    std::vector<std::streambuf*> outputs_;
    std::vector<char> buffer_;
    // For a console: its text as UTF-8, kept from read to read.
    ConsoleInputText consoleText_;
};
