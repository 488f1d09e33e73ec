// box-text.exe [--where] [CAPTION]: waits up to thirty seconds for a message
// box (a top-level dialog captioned CAPTION, by default "Error") and prints
// its text in UTF-8, read from the box through Windows itself, so a test sees
// exactly what the user sees. With --where it prints instead where the box
// is: "box LEFT TOP RIGHT BOTTOM" of its client area on the screen, then
// "owner ..." the same of the window that owns it (none when it has no
// owner), then "free ..." the work area of the owner's monitor (else the
// box's).
// Exit status 0 when a box was found, 1 when none appeared.
// box-text.exe --gone [CAPTION] waits up to thirty seconds for no such box
// to be shown: status 0 once there is none, 1 while one stays.
#include <windows.h>

#include <string>

namespace {

// The static control that holds a message box's text.
constexpr int kTextControlId = 0xFFFF;

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            size, nullptr, nullptr);
    }
    return out;
}

void write(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
}

std::string line(const char* name, const RECT& r) {
    return std::string(name) + ' ' + std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' +
           std::to_string(r.right) + ' ' + std::to_string(r.bottom) + '\n';
}

RECT screenClientRect(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

void writeWhere(HWND box) {
    write(line("box", screenClientRect(box)));
    HWND owner = GetWindow(box, GW_OWNER);
    if (owner != nullptr) {
        write(line("owner", screenClientRect(owner)));
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(owner != nullptr ? owner : box, MONITOR_DEFAULTTONEAREST),
                        &monitor)) {
        write(line("free", monitor.rcWork));
    }
}

} // namespace

int main() {
    // The caption as typed, whatever the code page.
    std::wstring caption = L"Error";
    bool where = false;
    bool gone = false;
    int count = 0;
    if (LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
        int next = 1;
        if (count > next && std::wstring(arguments[next]) == L"--where") {
            where = true;
            ++next;
        } else if (count > next && std::wstring(arguments[next]) == L"--gone") {
            gone = true;
            ++next;
        }
        if (count > next) {
            caption = arguments[next];
        }
        LocalFree(arguments);
    }
    for (int attempt = 0; attempt < 300; ++attempt) {
        // A box is shown once its text is in place.
        HWND box = FindWindowW(L"#32770", caption.c_str());
        HWND text =
            box != nullptr && IsWindowVisible(box) ? GetDlgItem(box, kTextControlId) : nullptr;
        if (gone) {
            if (text == nullptr) {
                return 0;
            }
            Sleep(100);
            continue;
        }
        if (text != nullptr && where) {
            writeWhere(box);
            return 0;
        }
        if (text != nullptr) {
            std::wstring content(static_cast<std::size_t>(GetWindowTextLengthW(text)) + 1, L'\0');
            content.resize(static_cast<std::size_t>(
                GetWindowTextW(text, content.data(), static_cast<int>(content.size()))));
            write(utf8(content));
            return 0;
        }
        Sleep(100);
    }
    return 1;
}
