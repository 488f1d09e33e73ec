#pragma once

#include <string>
#include <string_view>

// Text that must stay on one line: a prefix or suffix, a value in
// ravola.ini. Every line break in it (LF, CR, CR LF, vertical tab, form feed,
// next line, and the Unicode line and paragraph separators) becomes one
// space, so words stay apart and nothing can start a line of its own.
class SingleLine final {
public:
    SingleLine() = delete;

    static bool isBreak(char16_t c);
    static std::u16string flatten(std::u16string_view text);
};
