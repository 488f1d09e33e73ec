/*
 * Builds and shows error message boxes from string table entries and system error text. Each text
 * is loaded into a 512-byte buffer that is always terminated. The pieces are then appended, cut
 * where they would overflow, into one message.
 */
#include "ErrorBoxes.h"

#include "WinApi.h"

namespace {

constexpr int kTextCapacity = 512;
// Holds the longest composition: 511 + 4 + 511 characters and the NUL.
constexpr int kMessageCapacity = 1032;

// Appends within the capacity, cutting what does not fit.
void appendWithin(char* message, int capacity, LPCSTR text) {
    // Appends after whatever message already holds, so message must start terminated.
    int at = lstrlenA(message);
    for (LPCSTR p = text; *p != '\0' && at < capacity - 1; ++p) {
        message[at++] = *p;
    }
    message[at] = '\0';
}

} // namespace

void ShowErrorBox(LPCSTR text) {
    MessageBoxA(nullptr, text, nullptr, MB_ICONERROR);
}

void ShowErrorString(UINT id) {
    char text[kTextCapacity];
    const int length = LoadStringA(GetModuleHandleA(nullptr), id, text, kTextCapacity);
    // Terminates the buffer even if the load filled it or failed.
    text[kTextCapacity - 1] = '\0';
    if (length > 0) {
        ShowErrorBox(text);
    }
}

void ShowErrorStringAndCode(UINT id, DWORD code) {
    char message[kMessageCapacity];
    // Starts empty so appendWithin has an end to append to, and so a box with neither text is
    // empty.
    message[0] = '\0';
    if (id != 0) {
        char text[kTextCapacity];
        const int length = LoadStringA(GetModuleHandleA(nullptr), id, text, kTextCapacity);
        text[kTextCapacity - 1] = '\0';
        if (length > 0) {
            appendWithin(message, kMessageCapacity, text);
        }
    }
    // Zero means no system error; the blank-line separator is added only when the system has text
    // for the code.
    if (code != 0) {
        char systemText[kTextCapacity];
        const DWORD length =
            FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, LANG_USER_DEFAULT, systemText, kTextCapacity, nullptr);
        systemText[kTextCapacity - 1] = '\0';
        if (length > 0) {
            appendWithin(message, kMessageCapacity, "\r\n\r\n");
            appendWithin(message, kMessageCapacity, systemText);
        }
    }
    ShowErrorBox(message);
}
