#pragma once

#include <string>
#include <vector>

// The command line as Windows gives it (UTF-16, wmain's argc and argv),
// turned into the UTF-8 arguments the renderer reads, so Hungarian words and
// file names arrive whole whatever the system's code page. The program's
// name is left out; a surrogate without its partner becomes U+FFFD.
class WideArguments final {
public:
    WideArguments() = delete;

    static std::vector<std::string> utf8(int argc, const wchar_t* const* argv);
};
