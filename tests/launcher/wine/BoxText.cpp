// box-text.exe [CAPTION]: waits up to thirty seconds for a message box (a
// top-level dialog captioned CAPTION, by default "Error") and prints its
// text in UTF-8, read from the box through Windows itself, so a test sees
// exactly what the user sees.
// Exit status 0 when a box was found, 1 when none appeared.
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

} // namespace

int main() {
    // The caption as typed, whatever the code page.
    std::wstring caption = L"Error";
    int count = 0;
    if (LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
        if (count > 1) {
            caption = arguments[1];
        }
        LocalFree(arguments);
    }
    for (int attempt = 0; attempt < 300; ++attempt) {
        // A box is shown once its text is in place.
        HWND box = FindWindowW(L"#32770", caption.c_str());
        HWND text =
            box != nullptr && IsWindowVisible(box) ? GetDlgItem(box, kTextControlId) : nullptr;
        if (text != nullptr) {
            std::wstring content(static_cast<std::size_t>(GetWindowTextLengthW(text)) + 1, L'\0');
            content.resize(static_cast<std::size_t>(
                GetWindowTextW(text, content.data(), static_cast<int>(content.size()))));
            const std::string bytes = utf8(content);
            DWORD written = 0;
            WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(),
                      static_cast<DWORD>(bytes.size()), &written, nullptr);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}
