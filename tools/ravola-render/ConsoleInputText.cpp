/*
 * Converts console reads to UTF-8. high_ carries a high surrogate cut off at the end of one read
 * to the front of the next, and ended_ makes every take after the end return false.
 */
#include "ConsoleInputText.h"

#include "Utf8.h"

#include <utility>

namespace {

bool isHigh(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

} // namespace

bool ConsoleInputText::take(std::u16string_view units, std::string& bytes) {
    // Ctrl+Z ends the input only as the first unit of a read.
    if (ended_ || (!units.empty() && units.front() == u'\x1A')) {
        end(bytes);
        return false;
    }
    std::u16string text;
    if (high_ != 0) {
        text += std::exchange(high_, 0);
    }
    text += units;
    if (!text.empty() && isHigh(text.back())) {
        high_ = text.back(); // its partner comes with the next read
        text.pop_back();
    }
    bytes += Utf8::encode(text);
    return true;
}

void ConsoleInputText::end(std::string& bytes) {
    ended_ = true;
    if (high_ != 0) {
        bytes += Utf8::encode(std::u16string(1, std::exchange(high_, 0)));
    }
}
