#pragma once

// The system's wide text and the program's UTF-16 strings. Both are UTF-16,
// so the units carry over one by one, but the system's unit type need not be
// char16_t: the Windows API's is wchar_t, which is 16 bits wide there, and the
// stand-ins for Windows' calls on Linux use char16_t. toWide makes wchar_t
// text unless told the type (WCHAR); elsewhere wchar_t is too wide and does
// not compile.

#include <concepts>
#include <string>
#include <string_view>

template <class Unit>
concept WideUnit = std::integral<Unit> && sizeof(Unit) == sizeof(char16_t);

template <WideUnit Unit = wchar_t> std::basic_string<Unit> toWide(std::u16string_view text) {
    return std::basic_string<Unit>(text.begin(), text.end());
}

template <WideUnit Unit> std::u16string fromWide(std::basic_string_view<Unit> text) {
    return std::u16string(text.begin(), text.end());
}

template <WideUnit Unit> std::u16string fromWide(const std::basic_string<Unit>& text) {
    return fromWide(std::basic_string_view<Unit>(text));
}

// NUL-terminated text.
template <WideUnit Unit> std::u16string fromWide(const Unit* text) {
    return fromWide(std::basic_string_view<Unit>(text));
}
