/*
 * Converts text between the ANSI code page and UTF-16 into buffers from CrtMalloc. Each conversion
 * asks the system for the size first, allocates, converts again, and frees the buffer if the
 * second call fails.
 */
#include "CodePageConversion.h"

#include "WinApi.h"

HRESULT MultiByteToWideAlloc(LPCSTR text, int bytes, LPWSTR* out) {
    *out = nullptr;
    const int needed = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, bytes, nullptr, 0);
    if (needed <= 0) {
        return E_UNEXPECTED;
    }
    auto* wide = static_cast<LPWSTR>(CrtMalloc(static_cast<SIZE_T>(needed) * sizeof(WCHAR)));
    if (wide == nullptr) {
        return E_OUTOFMEMORY;
    }
    if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, bytes, wide, needed) <= 0) {
        CrtFree(wide);
        return E_UNEXPECTED;
    }
    // Forces a terminator into the last unit of the converted result.
    wide[needed - 1] = 0;
    *out = wide;
    return S_OK;
}

HRESULT WideToMultiByteAlloc(LPCWSTR text, int units, LPSTR* out) {
    *out = nullptr;
    // One extra byte is needed when the input's last unit is not a NUL. For "abc" with units 3,
    // needed is 3, 4 bytes are allocated and bytes[3] gets the NUL. With units -1, extra is 0
    // because the system counts the NUL itself.
    const int extra = units > 0 && text != nullptr && text[units - 1] != 0 ? 1 : 0;
    const int needed = WideCharToMultiByte(CP_ACP, 0, text, units, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return E_UNEXPECTED;
    }
    auto* bytes =
        static_cast<LPSTR>(CrtMalloc(static_cast<SIZE_T>(needed) + static_cast<SIZE_T>(extra)));
    if (bytes == nullptr) {
        return E_OUTOFMEMORY;
    }
    if (WideCharToMultiByte(CP_ACP, 0, text, units, bytes, needed + extra, nullptr, nullptr) <= 0) {
        CrtFree(bytes);
        return E_UNEXPECTED;
    }
    if (extra == 1) {
        bytes[needed] = '\0';
    }
    *out = bytes;
    return S_OK;
}
