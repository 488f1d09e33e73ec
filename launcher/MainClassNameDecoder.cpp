/*
 * Decodes the main class name from lenient UTF-8. Utf8CharCount measures the complete sequences,
 * Utf8ToWideAlloc allocates one unit per sequence plus a NUL, and Utf8DecodeInto fills them,
 * deciding each sequence's length from its lead byte alone.
 */
#include "MainClassNameDecoder.h"

#include "WinApi.h"

namespace {

int sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC3 masks to 0xC0 and is two bytes long; any other lead of 0x80 or more, 0xF0 included, is
    // taken as three.
    return (lead & 0xE0) == 0xC0 ? 2 : 3;
}

} // namespace

int Utf8CharCount(LPCSTR text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int count = 0;
    while (*p != 0) {
        const int length = sequenceLength(*p);
        for (int k = 1; k < length; ++k) {
            // A NUL inside a sequence ends the count without counting that sequence, so decoding
            // never reaches the NUL.
            if (p[k] == 0) {
                return count;
            }
        }
        p += length;
        ++count;
    }
    return count;
}

void Utf8DecodeInto(LPCSTR text, int count, LPWSTR destination) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < count; ++i) {
        const unsigned char b = p[0];
        switch (sequenceLength(b)) {
        case 1:
            destination[i] = b;
            p += 1;
            break;
        case 2:
            // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            destination[i] = static_cast<WCHAR>(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            break;
        default:
            destination[i] =
                static_cast<WCHAR>(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
            break;
        }
    }
}

LPWSTR Utf8ToWideAlloc(LPCSTR text) {
    const int count = Utf8CharCount(text);
    // One unit per sequence plus the terminator; an empty name yields a single NUL.
    auto* wide = static_cast<LPWSTR>(CrtMalloc((static_cast<SIZE_T>(count) + 1) * sizeof(WCHAR)));
    if (wide == nullptr) {
        return nullptr;
    }
    Utf8DecodeInto(text, count, wide);
    wide[count] = 0;
    return wide;
}
