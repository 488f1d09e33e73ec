#include "WideArguments.h"

#include "Utf8.h"

#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::vector<std::string> WideArguments::utf8(int argc, const wchar_t* const* argv) {
    std::vector<std::string> args;
    for (int k = 1; k < argc; ++k) {
        const std::wstring_view wide(argv[k]);
        // Windows' wide text is UTF-16: the same units, another type.
        args.push_back(Utf8::encode(std::u16string(wide.begin(), wide.end())));
    }
    return args;
}
