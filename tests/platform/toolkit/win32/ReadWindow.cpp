// Reads a window of another program as a screen reader does, through MSAA:
//   read-window.exe TITLE
// Waits up to 20 seconds for a top-level window with that title, then
// prints, as UTF-8, one line for its client area ("client LEFT TOP RIGHT
// BOTTOM", on the screen) and one for each window inside it, in creation
// order: "ROLE<TAB>NAME<TAB>STATE<TAB>VALUE<TAB>DESCRIPTION<TAB>LEFT TOP
// RIGHT BOTTOM" (the role and state as MSAA numbers, in hexadecimal for the
// state). Exit status 1 when the window does not appear.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void print(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

std::wstring take(BSTR text) {
    std::wstring result = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    for (wchar_t& c : result) {
        if (c == L'\t' || c == L'\n' || c == L'\r') {
            c = L' ';
        }
    }
    return result;
}

BOOL CALLBACK collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::wstring describe(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible, reinterpret_cast<void**>(&object))) ||
        object == nullptr) {
        return L"?\t?\t?\t?\t?";
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VARIANT state;
    VariantInit(&role);
    VariantInit(&state);
    BSTR name = nullptr;
    BSTR value = nullptr;
    BSTR description = nullptr;
    object->get_accRole(self, &role);
    object->get_accState(self, &state);
    object->get_accName(self, &name);
    object->get_accValue(self, &value);
    object->get_accDescription(self, &description);
    wchar_t numbers[64];
    swprintf(numbers, 64, L"%ld\t", role.vt == VT_I4 ? role.lVal : -1L);
    std::wstring line = numbers;
    line += take(name) + L"\t";
    swprintf(numbers, 64, L"%lx\t", state.vt == VT_I4 ? state.lVal : 0L);
    line += numbers;
    line += take(value) + L"\t" + take(description);
    VariantClear(&role);
    VariantClear(&state);
    object->Release();
    return line;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read-window.exe TITLE\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND top = nullptr;
    for (int attempt = 0; attempt < 200 && top == nullptr; ++attempt) {
        top = FindWindowW(nullptr, argv[1]);
        if (top == nullptr || !IsWindowVisible(top)) {
            top = nullptr;
            Sleep(100);
        }
    }
    if (top == nullptr) {
        std::fprintf(stderr, "read-window: no window with that title\n");
        return 1;
    }
    RECT client{};
    GetClientRect(top, &client);
    POINT corner{0, 0};
    ClientToScreen(top, &corner);
    wchar_t line[128];
    swprintf(line, 128, L"client %ld %ld %ld %ld\n", corner.x, corner.y, corner.x + client.right,
             corner.y + client.bottom);
    print(line);
    std::vector<HWND> children;
    EnumChildWindows(top, collect, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        RECT box{};
        GetWindowRect(child, &box);
        swprintf(line, 128, L"\t%ld %ld %ld %ld\n", box.left, box.top, box.right, box.bottom);
        print(describe(child) + line);
    }
    CoUninitialize();
    return 0;
}
