/*
 * Converts wmain's UTF-16 arguments to UTF-8, starting at 1 to skip the program's name.
 */
#include "WideArguments.h"

#include "Utf8.h"
#include "WideText.h"

std::vector<std::string> WideArguments::utf8(int argc, const wchar_t* const* argv) {
    std::vector<std::string> args;
    for (int k = 1; k < argc; ++k) {
        args.push_back(Utf8::encode(fromWide(argv[k])));
    }
    return args;
}
