#pragma once

// The multibyte ("ANSI") code page of this machine, UTF-8, and its
// conversions to and from UTF-16 with the counting rules of
// MultiByteToWideChar and WideCharToMultiByte: a count of -1 means
// NUL-terminated (the NUL is converted and counted), a capacity of 0 asks for
// the size needed. What is not well-formed becomes U+FFFD both ways (Utf8's
// rule, which is also Windows' own for UTF-8), unless MB_ERR_INVALID_CHARS
// refuses it.

#include "WinTypes.h"

#include <string>
#include <string_view>

class AnsiCodePage final {
public:
    AnsiCodePage() = delete;

    static std::string encode(std::u16string_view units);

    // Both return the units or bytes written (or needed), 0 on failure with
    // *error set to the system error code.
    static int toWide(DWORD flags, LPCSTR text, int bytes, LPWSTR wide, int capacity, DWORD* error);
    static int toMultiByte(LPCWSTR wide, int units, LPSTR text, int capacity, DWORD* error);
};
