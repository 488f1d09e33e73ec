// Holds the clipboard open, as clipboard tools, remote-desktop clients and
// office programs do for moments, so that no other program can put anything
// there meanwhile:
//   hold-clipboard.exe SECONDS [RELEASE]
// Opens the clipboard (trying for up to 10 seconds), says "held" on
// standard output and keeps it open until SECONDS have passed or the file
// RELEASE exists, whichever comes first; then closes it and says
// "released". Exit status 0, or 1 when the clipboard could not be opened.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

bool exists(const wchar_t* path) {
    return path != nullptr && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: hold-clipboard.exe SECONDS [RELEASE]\n", stderr);
        return 2;
    }
    const DWORD millis = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10) * 1000);
    const wchar_t* release = argc == 3 ? argv[2] : nullptr;
    bool opened = false;
    for (int attempt = 0; attempt < 1000 && !opened; ++attempt) {
        opened = OpenClipboard(nullptr) != FALSE;
        if (!opened) {
            Sleep(10);
        }
    }
    if (!opened) {
        std::fputs("the clipboard could not be opened\n", stderr);
        return 1;
    }
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    const ULONGLONG until = GetTickCount64() + millis;
    while (GetTickCount64() < until && !exists(release)) {
        Sleep(10);
    }
    CloseClipboard();
    std::fputs("released\n", stdout);
    std::fflush(stdout);
    return 0;
}
