// Types into the program that has the keyboard focus, as a user would,
// through SendInput:
//   send-keys.exe [--wait-title TITLE] ITEM...
// An ITEM "text:WORDS" types WORDS character by character (as Unicode
// input, so every letter arrives whatever the keyboard layout); "key:NAME"
// presses and releases one key (return, tab, shift+tab, escape, space, f1,
// up, down, left, right); "close" asks the foreground window to close, as
// its close box does (WM_SYSCOMMAND SC_CLOSE); "move:X,Y" puts the foreground
// window's corner at X, Y on the screen, as a user who drags it there. With
// --wait-title it first waits up to 20 seconds for the foreground window to
// have that title (and be visible). Exit status 0 when all was
// sent, 1 otherwise.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

INPUT keyInput(WORD virtualKey, WORD scan, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

bool sendAll(std::vector<INPUT>& inputs) {
    if (inputs.empty()) {
        return true;
    }
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    return sent == inputs.size();
}

bool waitForTitle(const std::wstring& title) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        HWND front = GetForegroundWindow();
        wchar_t text[256] = {};
        // Visible: a message box that has just been closed is hidden a
        // moment before the window it covered becomes the foreground again.
        if (front != nullptr && IsWindowVisible(front) && GetWindowTextW(front, text, 256) > 0 &&
            title == text) {
            return true;
        }
        Sleep(100);
    }
    return false;
}

bool virtualKeyOf(const std::wstring& name, WORD& key, bool& shift) {
    struct Named {
        const wchar_t* name;
        WORD key;
    };
    static const Named keys[] = {
        {L"return", VK_RETURN}, {L"tab", VK_TAB},   {L"escape", VK_ESCAPE}, {L"space", VK_SPACE},
        {L"f1", VK_F1},         {L"up", VK_UP},     {L"down", VK_DOWN},     {L"left", VK_LEFT},
        {L"right", VK_RIGHT},   {L"back", VK_BACK}, {L"delete", VK_DELETE},
    };
    std::wstring rest = name;
    shift = rest.rfind(L"shift+", 0) == 0;
    if (shift) {
        rest = rest.substr(6);
    }
    for (const Named& k : keys) {
        if (rest == k.name) {
            key = k.key;
            return true;
        }
    }
    return false;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    int first = 1;
    if (argc > 2 && std::wcscmp(argv[1], L"--wait-title") == 0) {
        if (!waitForTitle(argv[2])) {
            std::fprintf(stderr, "send-keys: no foreground window with that title\n");
            return 1;
        }
        first = 3;
    }
    for (int i = first; i < argc; ++i) {
        const std::wstring item = argv[i];
        std::vector<INPUT> inputs;
        if (item.rfind(L"text:", 0) == 0) {
            for (const wchar_t c : item.substr(5)) {
                inputs.push_back(keyInput(0, static_cast<WORD>(c), KEYEVENTF_UNICODE));
                inputs.push_back(
                    keyInput(0, static_cast<WORD>(c), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
            }
        } else if (item.rfind(L"key:", 0) == 0) {
            WORD key = 0;
            bool shift = false;
            if (!virtualKeyOf(item.substr(4), key, shift)) {
                std::fprintf(stderr, "send-keys: unknown key %ls\n", item.c_str());
                return 1;
            }
            if (shift) {
                inputs.push_back(keyInput(VK_SHIFT, 0, 0));
            }
            inputs.push_back(keyInput(key, 0, 0));
            inputs.push_back(keyInput(key, 0, KEYEVENTF_KEYUP));
            if (shift) {
                inputs.push_back(keyInput(VK_SHIFT, 0, KEYEVENTF_KEYUP));
            }
        } else if (item == L"close") {
            HWND front = GetForegroundWindow();
            if (front == nullptr || !PostMessageW(front, WM_SYSCOMMAND, SC_CLOSE, 0)) {
                std::fprintf(stderr, "send-keys: no window to close\n");
                return 1;
            }
        } else if (item.rfind(L"move:", 0) == 0) {
            HWND front = GetForegroundWindow();
            int x = 0;
            int y = 0;
            if (std::swscanf(item.c_str() + 5, L"%d,%d", &x, &y) != 2 || front == nullptr ||
                !SetWindowPos(front, nullptr, x, y, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
                std::fprintf(stderr, "send-keys: cannot move the window: %ls\n", item.c_str());
                return 1;
            }
        } else {
            std::fprintf(stderr, "send-keys: unknown item %ls\n", item.c_str());
            return 1;
        }
        if (!sendAll(inputs)) {
            std::fprintf(stderr, "send-keys: SendInput failed\n");
            return 1;
        }
        Sleep(50);
    }
    return 0;
}
