#pragma once

// Conversions between the ANSI code page and UTF-16 into buffers of the C
// runtime heap. Both set *out to null first and give S_OK, E_OUTOFMEMORY or
// E_UNEXPECTED (the system could not convert).

#include "WinTypes.h"

// bytes: the length of text, or -1 when it is NUL-terminated.
HRESULT MultiByteToWideAlloc(LPCSTR text, int bytes, LPWSTR* out);
// units: the number of UTF-16 units; the result is always NUL-terminated.
HRESULT WideToMultiByteAlloc(LPCWSTR text, int units, LPSTR* out);
