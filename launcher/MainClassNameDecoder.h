#pragma once

// The decoder for the main class name: UTF-8 of one to three bytes per
// sequence, the lead byte alone deciding the length (0x00-0x7F one,
// 0xC0-0xDF two, any other three), continuation bytes taken as they come.
// Lenient on purpose, unlike the engine's strict Utf8 and the code-page
// conversions: it decodes the launcher's own resource exactly as the
// launcher always has, and never fails.
//
// Text ends at a NUL lead byte. A sequence that a NUL cuts short ends the
// text too and is not counted, so decoding never reads past the NUL.

#include "WinTypes.h"

// The number of complete sequences before the end of the text.
int Utf8CharCount(LPCSTR text);
// Writes one unit for each of the first count sequences of text.
void Utf8DecodeInto(LPCSTR text, int count, LPWSTR destination);
// A new NUL-terminated UTF-16 copy on the C runtime heap; null when memory
// runs out.
LPWSTR Utf8ToWideAlloc(LPCSTR text);
