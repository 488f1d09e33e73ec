#include "Win32ToolkitDriver.h"

#include "Event.h"
#include "Picture.h"
#include "ToolkitBackend.h"
#include "Win32PaintCount.h"
#include "Win32PeerCore.h"
#include "Window.h"

#include "WindowsHeaders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// How long the waits for a window to show or become active go on.
constexpr ULONGLONG patienceMillis = 5000;

HWND hwndOf(const Component& c) {
    auto* core = dynamic_cast<Win32PeerCore*>(&c.peer());
    if (core == nullptr) {
        throw std::logic_error("the component has no peer of the Windows backend");
    }
    return core->hwnd();
}

// Handles every message that waits, as the program's message loop does. A
// WM_QUIT met on the way is posted again at the end, for the loop that it
// was meant for.
void pumpMessages() {
    MSG message;
    bool quit = false;
    WPARAM status = 0;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quit = true;
            status = message.wParam;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (quit) {
        PostQuitMessage(static_cast<int>(status));
    }
}

// Handles messages until `done` holds or the patience runs out.
template <class Done> bool pumpUntil(Done done) {
    const ULONGLONG deadline = GetTickCount64() + patienceMillis;
    for (;;) {
        pumpMessages();
        if (done()) {
            return true;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            return false;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::min<ULONGLONG>(
                                                    deadline - now, 10)),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

// The key that types `key` on the keyboard, or a character that no key of
// the keyboard layout types.
struct NativeKey {
    UINT virtualKey = 0;
    bool extended = false; // one of the keys of the extended block
    int shifts = 0;        // the modifiers (Event's masks) that the layout needs
    char16_t character = 0;
};

NativeKey nativeKey(int key) {
    switch (key) {
    case Event::ENTER:
        return {VK_RETURN};
    case Event::ESCAPE:
        return {VK_ESCAPE};
    case Event::BACK_SPACE:
        return {VK_BACK};
    case Event::TAB:
        return {VK_TAB};
    case Event::DELETE:
        return {VK_DELETE, true};
    case Event::HOME:
        return {VK_HOME, true};
    case Event::END:
        return {VK_END, true};
    case Event::PGUP:
        return {VK_PRIOR, true};
    case Event::PGDN:
        return {VK_NEXT, true};
    case Event::UP:
        return {VK_UP, true};
    case Event::DOWN:
        return {VK_DOWN, true};
    case Event::LEFT:
        return {VK_LEFT, true};
    case Event::RIGHT:
        return {VK_RIGHT, true};
    default:
        break;
    }
    if (key >= Event::F1 && key <= Event::F1 + 11) {
        return {static_cast<UINT>(VK_F1 + (key - Event::F1))};
    }
    const SHORT typed = VkKeyScanW(static_cast<WCHAR>(key));
    if (typed == -1 || LOBYTE(typed) == 0xFF) {
        NativeKey alone;
        alone.character = static_cast<char16_t>(key);
        return alone;
    }
    NativeKey found{LOBYTE(typed)};
    const int state = HIBYTE(typed);
    found.shifts = ((state & 1) != 0 ? Event::SHIFT_MASK : 0) |
                   ((state & 2) != 0 ? Event::CTRL_MASK : 0) |
                   ((state & 4) != 0 ? Event::ALT_MASK : 0);
    return found;
}

// The thread's keyboard state with the modifier keys of `modifiers` down.
std::array<BYTE, 256> holding(const std::array<BYTE, 256>& state, int modifiers) {
    std::array<BYTE, 256> held = state;
    auto hold = [&](bool down, std::initializer_list<int> keys) {
        for (int k : keys) {
            held[static_cast<std::size_t>(k)] =
                static_cast<BYTE>(down ? held[static_cast<std::size_t>(k)] | 0x80
                                       : held[static_cast<std::size_t>(k)] & ~0x80);
        }
    };
    hold((modifiers & Event::SHIFT_MASK) != 0, {VK_SHIFT, VK_LSHIFT});
    hold((modifiers & Event::CTRL_MASK) != 0, {VK_CONTROL, VK_LCONTROL});
    hold((modifiers & Event::ALT_MASK) != 0, {VK_MENU, VK_LMENU});
    hold((modifiers & Event::META_MASK) != 0, {VK_LWIN});
    return held;
}

std::array<BYTE, 256> keyboardState() {
    std::array<BYTE, 256> state{};
    GetKeyboardState(state.data());
    return state;
}

void setKeyboardState(std::array<BYTE, 256> state) {
    SetKeyboardState(state.data());
}

// A key pressed and released while `target` has the keyboard: the system
// posts the key's messages to that window, the message loop's
// TranslateMessage adds the character, and the modifier keys show as held
// in the thread's keyboard state meanwhile.
void pressKey(HWND target, int key, int modifiers) {
    const std::array<BYTE, 256> before = keyboardState();
    const NativeKey native = nativeKey(key);
    if (native.virtualKey == 0) {
        // As an input method hands over a character: a WM_CHAR of its own.
        setKeyboardState(holding(before, modifiers));
        PostMessageW(target, WM_CHAR, native.character, 1);
        pumpMessages();
        setKeyboardState(before);
        return;
    }
    const int held = modifiers | native.shifts;
    // Alt without Ctrl makes the system's key messages.
    const bool system = (held & Event::ALT_MASK) != 0 && (held & Event::CTRL_MASK) == 0;
    const UINT scan = MapVirtualKeyW(native.virtualKey, MAPVK_VK_TO_VSC);
    const LPARAM down = static_cast<LPARAM>(1u | (scan << 16) | (native.extended ? 1u << 24 : 0u) |
                                            (system ? 1u << 29 : 0u));
    const LPARAM up = static_cast<LPARAM>(static_cast<std::uint32_t>(down) | 3u << 30);

    std::array<BYTE, 256> state = holding(before, held);
    state[native.virtualKey] |= 0x80;
    setKeyboardState(state);
    PostMessageW(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, native.virtualKey, down);
    pumpMessages();
    state[native.virtualKey] &= static_cast<BYTE>(~0x80);
    setKeyboardState(state);
    if (IsWindow(target)) {
        PostMessageW(target, system ? WM_SYSKEYUP : WM_KEYUP, native.virtualKey, up);
        pumpMessages();
    }
    setKeyboardState(before);
}

// The keyboard's modifier keys through SendInput, for the pointer's
// messages to carry them, going down (or up).
void sendModifiers(int modifiers, bool down) {
    std::vector<INPUT> inputs;
    for (const auto& [mask, virtualKey] : {std::pair{Event::SHIFT_MASK, VK_SHIFT},
                                           std::pair{Event::CTRL_MASK, VK_CONTROL},
                                           std::pair{Event::ALT_MASK, VK_MENU},
                                           std::pair{Event::META_MASK, VK_LWIN}}) {
        if ((modifiers & mask) != 0) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = static_cast<WORD>(virtualKey);
            input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
            inputs.push_back(input);
        }
    }
    if (!inputs.empty()) {
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        pumpMessages();
    }
}

// The pointer's input at a point of the screen: moves there, with the
// button events of `flags` (MOUSEEVENTF_*DOWN, *UP) in order.
void sendPointer(POINT screen, std::initializer_list<DWORD> flags) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // Absolute positions count 65536 across the screen: the smallest one that
    // falls on the pixel.
    const auto scaled = [](LONG pixel, int across) {
        return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + across - 1) / across);
    };
    std::vector<INPUT> inputs;
    for (DWORD flag : flags) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = scaled(screen.x, width);
        input.mi.dy = scaled(screen.y, height);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flag;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    pumpMessages();
}

DWORD downFlag(ToolkitDriver::Button button) {
    switch (button) {
    case ToolkitDriver::Button::Middle:
        return MOUSEEVENTF_MIDDLEDOWN;
    case ToolkitDriver::Button::Right:
        return MOUSEEVENTF_RIGHTDOWN;
    case ToolkitDriver::Button::Left:
        break;
    }
    return MOUSEEVENTF_LEFTDOWN;
}

DWORD upFlag(ToolkitDriver::Button button) {
    switch (button) {
    case ToolkitDriver::Button::Middle:
        return MOUSEEVENTF_MIDDLEUP;
    case ToolkitDriver::Button::Right:
        return MOUSEEVENTF_RIGHTUP;
    case ToolkitDriver::Button::Left:
        break;
    }
    return MOUSEEVENTF_LEFTUP;
}

// A window position (its insets included) on the screen.
POINT onScreenAt(const Window& window, Point at) {
    POINT p{at.x - Window::windowInsets.left, at.y - Window::windowInsets.top};
    ClientToScreen(hwndOf(window), &p);
    return p;
}

// The pixels that the window's client area shows now.
Snapshot clientPixels(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0) {
        return {};
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<Color> pixels;
    if (memory != nullptr && bitmap != nullptr) {
        const HGDIOBJ before = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* bgrx = static_cast<const std::uint32_t*>(bits);
        pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
            const std::uint32_t p = bgrx[i];
            pixels.emplace_back((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
        SelectObject(memory, before);
    }
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
    }
    if (memory != nullptr) {
        DeleteDC(memory);
    }
    ReleaseDC(window, source);
    if (pixels.empty()) {
        throw std::runtime_error("cannot copy a window's pixels");
    }
    return Snapshot(width, height, std::move(pixels));
}

std::u16string windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return std::u16string(text.begin(), text.end());
}

bool isEdit(HWND window) {
    std::array<wchar_t, 16> name{};
    GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return lstrcmpiW(name.data(), L"Edit") == 0;
}

void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The pixels as a 24-bit BMP file: its headers, then the rows from the
// bottom up, each padded to four bytes.
std::string bmpFile(const Snapshot& pixels) {
    const auto width = static_cast<std::uint32_t>(pixels.width());
    const auto height = static_cast<std::uint32_t>(pixels.height());
    const std::uint32_t row = (width * 3 + 3) & ~3u;
    const std::uint32_t headers = 14 + 40;
    std::string file = "BM";
    putLittleEndian(file, headers + row * height, 4);
    putLittleEndian(file, 0, 4);
    putLittleEndian(file, headers, 4);
    putLittleEndian(file, 40, 4);
    putLittleEndian(file, width, 4);
    putLittleEndian(file, height, 4);
    putLittleEndian(file, 1, 2);  // planes
    putLittleEndian(file, 24, 2); // bits per pixel
    putLittleEndian(file, 0, 4);  // BI_RGB
    putLittleEndian(file, row * height, 4);
    putLittleEndian(file, 2835, 4); // 72 dots per inch, as dots per metre
    putLittleEndian(file, 2835, 4);
    putLittleEndian(file, 0, 4);
    putLittleEndian(file, 0, 4);
    for (int y = pixels.height() - 1; y >= 0; --y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const Color p = pixels.pixel(x, y);
            file += static_cast<char>(p.blue);
            file += static_cast<char>(p.green);
            file += static_cast<char>(p.red);
        }
        file.append(row - width * 3, '\0');
    }
    return file;
}

} // namespace

void Win32ToolkitDriver::key(Component& target, int key, int modifiers) {
    pressKey(hwndOf(target), key, modifiers);
}

void Win32ToolkitDriver::type(Component& target, const std::u16string& text) {
    for (const char16_t c : text) {
        pressKey(hwndOf(target), c, 0);
    }
}

void Win32ToolkitDriver::keyAtFocus(Window& window, int key, int modifiers) {
    const HWND top = hwndOf(window);
    const HWND focus = GetFocus();
    const bool inside = focus != nullptr && (focus == top || IsChild(top, focus) != FALSE);
    pressKey(inside ? focus : top, key, modifiers);
}

void Win32ToolkitDriver::mouseMove(Window& window, Point at) {
    sendPointer(onScreenAt(window, at), {0});
}

void Win32ToolkitDriver::mousePress(Window& window, Point at, Button button, int modifiers) {
    sendModifiers(modifiers, true);
    sendPointer(onScreenAt(window, at), {downFlag(button)});
    sendModifiers(modifiers, false);
}

void Win32ToolkitDriver::mouseRelease(Window& window, Point at, Button button, int modifiers) {
    sendModifiers(modifiers, true);
    sendPointer(onScreenAt(window, at), {upFlag(button)});
    sendModifiers(modifiers, false);
}

void Win32ToolkitDriver::click(Window& window, Point at, Button button) {
    sendPointer(onScreenAt(window, at), {downFlag(button), upFlag(button)});
}

void Win32ToolkitDriver::doubleClick(Window& window, Point at) {
    // Two clicks at once: the system makes the second press a double click.
    sendPointer(onScreenAt(window, at), {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP,
                                         MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

void Win32ToolkitDriver::closeBox(Window& window) {
    // The close box is where the frame answers HTCLOSE, in the caption's
    // band above the client area; the press and the release go together, as
    // the frame follows the button until it comes up.
    const HWND top = hwndOf(window);
    RECT frame{};
    GetWindowRect(top, &frame);
    POINT client{0, 0};
    ClientToScreen(top, &client);
    for (LONG y = frame.top; y < client.y; ++y) {
        for (LONG x = frame.right - 1; x >= frame.left; --x) {
            const LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
            if (SendMessageW(top, WM_NCHITTEST, 0, at) == HTCLOSE) {
                sendPointer({x, y}, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
                return;
            }
        }
    }
    throw std::runtime_error("the window shows no close box");
}

bool Win32ToolkitDriver::waitShown(Window& window) {
    const HWND top = hwndOf(window);
    return pumpUntil([top] {
        return IsWindowVisible(top) != FALSE && IsIconic(top) == FALSE &&
               GetUpdateRect(top, nullptr, FALSE) == FALSE;
    });
}

bool Win32ToolkitDriver::waitActive(Window& window) {
    const HWND top = hwndOf(window);
    return pumpUntil([top] { return GetActiveWindow() == top; });
}

void Win32ToolkitDriver::activate(Window& window) {
    SetForegroundWindow(hwndOf(window));
    pumpMessages();
}

bool Win32ToolkitDriver::isShown(const Component& c) {
    return IsWindowVisible(hwndOf(c)) != FALSE;
}

void Win32ToolkitDriver::settle() {
    pumpMessages();
}

void Win32ToolkitDriver::wait(int millis) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(0, millis));
    for (;;) {
        pumpMessages();
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            return;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    }
}

Snapshot Win32ToolkitDriver::grab(const Component& c) {
    // Painted afresh, with everything inside it, before the pixels are read.
    const HWND window = hwndOf(c);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return clientPixels(window);
}

Snapshot Win32ToolkitDriver::onScreen(const Window& window) {
    pumpMessages();
    return clientPixels(hwndOf(window));
}

Component* Win32ToolkitDriver::focused(const Window& window) {
    const HWND top = hwndOf(window);
    const HWND focus = GetFocus();
    if (focus == nullptr || (focus != top && IsChild(top, focus) == FALSE)) {
        return nullptr;
    }
    return Win32PeerCore::componentOf(focus);
}

Rect Win32ToolkitDriver::nativeBounds(const Component& c) {
    const HWND window = hwndOf(c);
    if (c.getParent() == nullptr) {
        RECT client{};
        GetClientRect(window, &client);
        return {0, 0, client.right - client.left, client.bottom - client.top};
    }
    RECT box{};
    GetWindowRect(window, &box);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&box), 2);
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

FocusKind Win32ToolkitDriver::focusKind(const Component& c) {
    // Windows keeps no focus policy of its own: the peer decides which of
    // its windows a click or Tab gives the focus.
    return dynamic_cast<const Win32PeerCore&>(c.peer()).focusKind();
}

std::u16string Win32ToolkitDriver::selectedText(const Component& c) {
    const HWND window = hwndOf(c);
    if (!isEdit(window)) {
        return {};
    }
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const std::u16string text = windowText(window);
    if (start >= end || start >= text.size()) {
        return {};
    }
    std::u16string selected;
    for (const char16_t ch : text.substr(start, end - start)) {
        if (ch != u'\r') { // the control's line ends are CR LF
            selected += ch;
        }
    }
    return selected;
}

bool Win32ToolkitDriver::showsWholeText(const Component& c) {
    const HWND window = hwndOf(c);
    if (!isEdit(window) || SendMessageW(window, EM_GETFIRSTVISIBLELINE, 0, 0) != 0) {
        return false;
    }
    const int length = GetWindowTextLengthW(window);
    if (length == 0) {
        return true;
    }
    // The last character's cell lies inside the rectangle the text shows in.
    const LRESULT corner = SendMessageW(window, EM_POSFROMCHAR, static_cast<WPARAM>(length - 1), 0);
    const int x = static_cast<short>(LOWORD(corner));
    const int y = static_cast<short>(HIWORD(corner));
    RECT shown{};
    SendMessageW(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
    HDC dc = GetDC(window);
    const HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(window, dc);
    return corner != -1 && y >= shown.top && y + metrics.tmHeight <= shown.bottom &&
           x >= shown.left && x < shown.right;
}

std::unique_ptr<ToolkitDriver::PaintCount> Win32ToolkitDriver::countPaints(const Component& top) {
    return std::make_unique<Win32PaintCount>(hwndOf(top));
}

std::unique_ptr<Picture> Win32ToolkitDriver::picture(const Snapshot& pixels) {
    // The backend reads it from a file, as it reads every picture.
    namespace fs = std::filesystem;
    const fs::path file = fs::temp_directory_path() /
                          ("ravola-driver-picture-" + std::to_string(GetCurrentProcessId()) + ".bmp");
    std::error_code ignored;
    fs::remove(file, ignored);
    if (!pixels.empty()) {
        std::ofstream(file, std::ios::binary) << bmpFile(pixels);
    }
    std::unique_ptr<Picture> read = ToolkitBackend::current().readPicture(file);
    fs::remove(file, ignored);
    return read;
}
