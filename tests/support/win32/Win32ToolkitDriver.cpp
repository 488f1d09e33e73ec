/*
 * Drives the Windows API backend by finding each component's window through its Win32PeerCore
 * peer. It hands input to Win32Input, and it answers queries by asking the system: visibility,
 * focus, window rectangles, edit-control messages and GDI copies of a client area. The waits run
 * this thread's own message loop, with a five-second limit. Window coordinates include the insets
 * and are shifted into client coordinates before they are mapped onto the screen.
 */
#include "Win32ToolkitDriver.h"

#include "BmpFile.h"
#include "Picture.h"
#include "ToolkitBackend.h"
#include "Win32Input.h"
#include "Win32PaintCount.h"
#include "Win32PeerCore.h"
#include "Window.h"

#include "WindowsHeaders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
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
    // Components of another backend have no window to drive.
    if (core == nullptr) {
        throw std::logic_error("the component has no peer of the Windows backend");
    }
    return core->hwnd();
}

// Handles messages until `done` holds or the patience runs out.
template <class Done> bool pumpUntil(Done done) {
    // `done` is checked after each pump, so a condition that already holds returns at once.
    // Between checks the thread sleeps at most 10 ms, or less when input arrives. The result is
    // false after 5000 ms.
    const ULONGLONG deadline = GetTickCount64() + patienceMillis;
    for (;;) {
        Win32Input::pump();
        if (done()) {
            return true;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            return false;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr,
                                    static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 10)),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

// Left, and any value not listed, falls to the left button; `upFlag` does the same.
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
    // With insets of 8 on the left and 31 on top, window point (10, 40) is client point (2, 9).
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
    // Top-down rows make pixel (x, y) the entry y * width + x.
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
        // Finishes the BitBlt before the bits are read.
        GdiFlush();
        // Each 32-bit pixel holds blue, green, red and an unused byte from low to high, and is
        // passed on as red, green, blue.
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
    // The size was checked above, so no pixels here means that the memory DC or the bitmap could
    // not be made.
    if (pixels.empty()) {
        throw std::runtime_error("cannot copy a window's pixels");
    }
    return Snapshot(width, height, std::move(pixels));
}

std::u16string windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One extra character for the terminator; the string is then cut to the count actually copied.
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

} // namespace

void Win32ToolkitDriver::key(Component& target, int key, int modifiers) {
    Win32Input::key(hwndOf(target), key, modifiers);
}

// Each UTF-16 unit is pressed on its own, with no modifiers.
void Win32ToolkitDriver::type(Component& target, const std::u16string& text) {
    for (const char16_t c : text) {
        Win32Input::key(hwndOf(target), c, 0);
    }
}

void Win32ToolkitDriver::keyAtFocus(Window& window, int key, int modifiers) {
    const HWND top = hwndOf(window);
    const HWND focus = GetFocus();
    // When the focus is outside this window, the key goes to the window itself.
    const bool inside = focus != nullptr && (focus == top || IsChild(top, focus) != FALSE);
    Win32Input::key(inside ? focus : top, key, modifiers);
}

void Win32ToolkitDriver::mouseMove(Window& window, Point at) {
    Win32Input::pointer(onScreenAt(window, at));
}

void Win32ToolkitDriver::mousePress(Window& window, Point at, Button button, int modifiers) {
    // The modifiers go down through SendInput before the button and up after it, so the button's
    // messages carry them.
    Win32Input::modifiers(modifiers, true);
    Win32Input::pointer(onScreenAt(window, at), {downFlag(button)});
    Win32Input::modifiers(modifiers, false);
}

void Win32ToolkitDriver::mouseRelease(Window& window, Point at, Button button, int modifiers) {
    Win32Input::modifiers(modifiers, true);
    Win32Input::pointer(onScreenAt(window, at), {upFlag(button)});
    Win32Input::modifiers(modifiers, false);
}

void Win32ToolkitDriver::click(Window& window, Point at, Button button) {
    Win32Input::pointer(onScreenAt(window, at), {downFlag(button), upFlag(button)});
}

void Win32ToolkitDriver::doubleClick(Window& window, Point at) {
    // Two clicks at once: the system makes the second press a double click.
    Win32Input::pointer(onScreenAt(window, at), {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP,
                                                 MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

// Rows are scanned from the frame's top down to the client area's top, each row from right to
// left. The first point that answers HTCLOSE is clicked.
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
                Win32Input::pointer({x, y}, {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
                return;
            }
        }
    }
    throw std::runtime_error("the window shows no close box");
}

bool Win32ToolkitDriver::waitShown(Window& window) {
    const HWND top = hwndOf(window);
    return pumpUntil([top] {
        // Shown means visible, not minimized, and with no update region left, that is, painted.
        return IsWindowVisible(top) != FALSE && IsIconic(top) == FALSE &&
               GetUpdateRect(top, nullptr, FALSE) == FALSE;
    });
}

bool Win32ToolkitDriver::waitActive(Window& window) {
    const HWND top = hwndOf(window);
    return pumpUntil([top] { return GetActiveWindow() == top; });
}

void Win32ToolkitDriver::activate(Window& window) {
    // Pumps once and does not wait; `waitActive` waits for the activation.
    SetForegroundWindow(hwndOf(window));
    Win32Input::pump();
}

bool Win32ToolkitDriver::isShown(const Component& c) {
    return IsWindowVisible(hwndOf(c)) != FALSE;
}

void Win32ToolkitDriver::settle() {
    Win32Input::pump();
}

void Win32ToolkitDriver::wait(int millis) {
    // A negative time counts as zero, and messages are still pumped once.
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(0, millis));
    for (;;) {
        Win32Input::pump();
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
    // RDW_UPDATENOW paints at once, so the copy below sees the new paint. `onScreen` copies
    // without asking for a repaint.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return clientPixels(window);
}

Snapshot Win32ToolkitDriver::onScreen(const Window& window) {
    Win32Input::pump();
    return clientPixels(hwndOf(window));
}

Component* Win32ToolkitDriver::focused(const Window& window) {
    const HWND top = hwndOf(window);
    const HWND focus = GetFocus();
    if (focus == nullptr || (focus != top && IsChild(top, focus) == FALSE)) {
        return nullptr;
    }
    // Returns null when the focus is outside the window; otherwise the component comes from
    // Win32PeerCore::componentOf.
    return Win32PeerCore::componentOf(focus);
}

Rect Win32ToolkitDriver::nativeBounds(const Component& c) {
    const HWND window = hwndOf(c);
    // A top-level window reports its client size at origin (0, 0).
    if (c.getParent() == nullptr) {
        RECT client{};
        GetClientRect(window, &client);
        return {0, 0, client.right - client.left, client.bottom - client.top};
    }
    RECT box{};
    GetWindowRect(window, &box);
    // Both corners are mapped into the parent's client coordinates. A child at (110, 220) to (210,
    // 250) on the screen, in a parent whose client area starts at (100, 200), gives {10, 20, 100,
    // 30}.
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
    // EM_GETSEL counts characters. An empty selection, or a start past the text, gives an empty
    // string.
    if (start >= end || start >= text.size()) {
        return {};
    }
    std::u16string selected;
    for (const char16_t ch : text.substr(start, end - start)) {
        // A selection of "ab\r\ncd" comes back as "ab\ncd".
        if (ch != u'\r') { // the control's line ends are CR LF
            selected += ch;
        }
    }
    return selected;
}

bool Win32ToolkitDriver::showsWholeText(const Component& c) {
    const HWND window = hwndOf(c);
    // False for any window that is not an edit control, and for an edit control scrolled past its
    // first line.
    if (!isEdit(window) || SendMessageW(window, EM_GETFIRSTVISIBLELINE, 0, 0) != 0) {
        return false;
    }
    const int length = GetWindowTextLengthW(window);
    if (length == 0) {
        return true;
    }
    // The last character's cell lies inside the rectangle the text shows in.
    const LRESULT corner = SendMessageW(window, EM_POSFROMCHAR, static_cast<WPARAM>(length - 1), 0);
    // The casts keep negative coordinates of positions scrolled out to the left or top.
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
    // A result of -1 from EM_POSFROMCHAR gives false. The last character's top and a full line
    // height must fit between the top and the bottom of the text rectangle.
    return corner != -1 && y >= shown.top && y + metrics.tmHeight <= shown.bottom &&
           x >= shown.left && x < shown.right;
}

std::unique_ptr<ToolkitDriver::PaintCount> Win32ToolkitDriver::countPaints(const Component& top) {
    // The caller owns the count; only windows that exist now are watched.
    return std::make_unique<Win32PaintCount>(hwndOf(top));
}

std::unique_ptr<Picture> Win32ToolkitDriver::picture(const Snapshot& pixels) {
    // The backend reads it from a file, as it reads every picture.
    namespace fs = std::filesystem;
    // The file is named after the process, so tests in different processes do not share it.
    const fs::path file =
        fs::temp_directory_path() /
        ("ravola-driver-picture-" + std::to_string(GetCurrentProcessId()) + ".bmp");
    std::error_code ignored;
    // Removes a file left from an earlier call. An empty snapshot writes nothing, so the backend
    // is handed a path with no file there.
    fs::remove(file, ignored);
    if (!pixels.empty()) {
        std::ofstream(file, std::ios::binary) << BmpFile::bytes(pixels);
    }
    std::unique_ptr<Picture> read = ToolkitBackend::current().readPicture(file);
    fs::remove(file, ignored);
    return read;
}
