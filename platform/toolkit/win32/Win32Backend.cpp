/*
 * Connects the toolkit to the Windows API through one hidden host window for each backend. The
 * host window passes child notifications to Win32PeerCore, timer messages to the clock, and posted
 * messages to a queue of later work. The static window procedure finds the backend through a
 * pointer in the window's user data; the pointer is set only after the font cache, clock and peer
 * context exist, and it is cleared first on destruction. Peers, pictures and font measurements are
 * made from these shared parts, while event loops, the clipboard, notices and window searches call
 * the API directly.
 */
#include "Win32Backend.h"

#include "EventLoop.h"
#include "ForwardingPeer.h"
#include "GdiFontCache.h"
#include "GdiFontFacts.h"
#include "NoticeCentring.h"
#include "WicPicture.h"
#include "Win32Clock.h"
#include "Win32PeerContext.h"
#include "Win32PeerCore.h"
#include "Win32Text.h"
#include "Win32TextAreaPeer.h"
#include "Win32TextFieldPeer.h"
#include "Win32WindowPeer.h"
#include "Window.h"

#include <stdexcept>
#include <utility>

namespace {

// The host window's message that runs the next piece of later work.
constexpr UINT laterMessage = WM_APP + 1;
constexpr const wchar_t* hostClass = L"ToolkitHost";

// A self-painted component.
class PanePeer final : public ForwardingPeer<ComponentPeer, Win32PeerCore> {
public:
    PanePeer(Component& owner, Win32PeerContext& context)
        : ForwardingPeer(owner, context, create(context), Kind::Pane) {}

private:
    static HWND create(const Win32PeerContext& context) {
        // Made with no size as a child of the host, and without WS_VISIBLE, so it stays hidden
        // until it is placed.
        return CreateWindowExW(0, Win32PeerCore::PANE_CLASS, L"",
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0,
                               context.host(), nullptr, context.instance(), nullptr);
    }
};

// The backend whose hidden window `window` is, or null (while the window is
// being made and destroyed).
Win32Backend* backendOf(HWND window) {
    // A new window's user data is zero, so this gives null until the constructor stores the
    // backend.
    return reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A nested message loop. WM_QUIT ends it and is posted again, so that the
// loops outside it end too.
class Win32EventLoop final : public EventLoop {
public:
    explicit Win32EventLoop(HWND wake) : wake_(wake) {}

    void run() override {
        // Reset so that the same loop object can run again after it has been told to quit.
        quit_ = false;
        MSG message;
        // The flag is checked after each message; quit posts WM_NULL so that a GetMessageW that is
        // waiting returns and the flag is seen.
        while (!quit_) {
            const BOOL got = GetMessageW(&message, nullptr, 0, 0);
            if (got == 0) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            // GetMessageW returns -1 on error, and the loop then ends without dispatching.
            if (got < 0) {
                return;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    void quit() override {
        quit_ = true;
        PostMessageW(wake_, WM_NULL, 0, 0);
    }

private:
    HWND wake_;
    bool quit_ = false;
};

void registerClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style) {
    WNDCLASSEXW description{};
    description.cbSize = sizeof(description);
    description.style = style;
    description.lpfnWndProc = procedure;
    description.hInstance = instance;
    description.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    description.lpszClassName = name;
    // A class already registered, for example by an earlier backend in the same process, is
    // accepted; any other failure throws.
    if (RegisterClassExW(&description) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw std::runtime_error("cannot register a window class");
    }
}

} // namespace

Win32Backend::Win32Backend(HINSTANCE instance) : instance_(instance) {
    // CS_DBLCLKS is needed for the system to send double-click messages to the panes and windows.
    registerClass(instance_, Win32PeerCore::PANE_CLASS, &Win32PeerCore::procedure, CS_DBLCLKS);
    registerClass(instance_, Win32PeerCore::WINDOW_CLASS, &Win32PeerCore::procedure, CS_DBLCLKS);
    registerClass(instance_, hostClass, &Win32Backend::hostProcedure, 0);
    // WS_EX_TOOLWINDOW keeps the host off the taskbar, and the host is never shown.
    host_ = CreateWindowExW(WS_EX_TOOLWINDOW, hostClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, instance_, nullptr);
    if (host_ == nullptr) {
        throw std::runtime_error("cannot create the toolkit's window");
    }
    // The peer context holds a reference to the font cache, so the cache is made first; the clock
    // needs host_.
    fonts_ = std::make_unique<GdiFontCache>();
    clock_ = std::make_unique<Win32Clock>(host_);
    peers_ = std::make_unique<Win32PeerContext>(instance_, host_, *fonts_);
    // Done last: until then, hostProcedure finds no backend and hands timer and later messages to
    // DefWindowProcW.
    SetWindowLongPtrW(host_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Backend::~Win32Backend() {
    // Cleared first, so messages that arrive during teardown never reach parts that are half
    // destroyed; the font cache goes last because the peer context refers to it.
    SetWindowLongPtrW(host_, GWLP_USERDATA, 0);
    clock_.reset();
    DestroyWindow(host_);
    peers_.reset();
    fonts_.reset();
}

LRESULT CALLBACK Win32Backend::hostProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    LRESULT result = 0;
    // Notifications from child controls are handled before the backend pointer is looked at, so
    // they still work while the pointer is null.
    if (Win32PeerCore::forChild(message, w, l, result)) {
        return result;
    }
    if (Win32Backend* backend = backendOf(window)) {
        if (message == WM_TIMER) {
            // For WM_TIMER, wParam carries the timer's id.
            backend->clock_->fired(w);
            return 0;
        }
        if (message == laterMessage) {
            backend->runLater();
            return 0;
        }
    }
    return DefWindowProcW(window, message, w, l);
}

std::unique_ptr<ComponentPeer> Win32Backend::createPlainPeer(Component& owner) {
    return std::make_unique<PanePeer>(owner, *peers_);
}

std::unique_ptr<WindowPeer> Win32Backend::createWindowPeer(Component& owner) {
    return std::make_unique<Win32WindowPeer>(owner, *peers_);
}

std::unique_ptr<TextFieldPeer> Win32Backend::createTextFieldPeer(Component& owner) {
    return std::make_unique<Win32TextFieldPeer>(owner, *peers_);
}

std::unique_ptr<TextAreaPeer> Win32Backend::createTextAreaPeer(Component& owner) {
    return std::make_unique<Win32TextAreaPeer>(owner, *peers_);
}

std::shared_ptr<const FontFacts> Win32Backend::fontFacts(const Font& font) {
    return fonts_->facts(font);
}

std::unique_ptr<Picture> Win32Backend::readPicture(const std::filesystem::path& file) {
    return std::make_unique<WicPicture>(file, *clock_);
}

std::unique_ptr<Picture> Win32Backend::decodePicture(std::span<const unsigned char> bytes) {
    return std::make_unique<WicPicture>(bytes, *clock_);
}

Clock& Win32Backend::clock() {
    return *clock_;
}

std::unique_ptr<EventLoop> Win32Backend::createEventLoop() {
    return std::make_unique<Win32EventLoop>(host_);
}

void Win32Backend::later(std::function<void()> work) {
    laterWork_.push_back(std::move(work));
    // One message is posted for each item, and each message runs one item, in the order they were
    // queued.
    PostMessageW(host_, laterMessage, 0, 0);
}

void Win32Backend::runLater() {
    // Nothing runs when the queue is already empty.
    if (laterWork_.empty()) {
        return;
    }
    // The item is moved out and removed before it runs, so the work can queue more work or run a
    // nested loop without touching this item again.
    const std::function<void()> work = std::move(laterWork_.front());
    laterWork_.pop_front();
    work();
}

void Win32Backend::sync() {
    MSG message;
    // Takes pending messages without waiting; WM_QUIT is posted again, so the loop that is running
    // still ends.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

namespace {

// What EnumWindows looks for, and what it has found.
struct TitledSearch {
    std::wstring title;
    std::vector<Point> corners;
};

BOOL CALLBACK collectTitled(HWND window, LPARAM data) {
    TitledSearch& search = *reinterpret_cast<TitledSearch*>(data);
    const int length = GetWindowTextLengthW(window);
    // Comparing lengths first means that only windows whose title has as many characters as the
    // search, for example 2 for "Ab", have their text fetched.
    if (!IsWindowVisible(window) || length != static_cast<int>(search.title.size())) {
        return TRUE;
    }
    // One more character for the terminator that GetWindowTextW writes; the resize keeps the
    // characters it copied, or none if it fails.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(std::max(0, GetWindowTextW(window, text.data(), length + 1))));
    RECT frame{};
    if (text == search.title && GetWindowRect(window, &frame)) {
        // The window frame's top-left corner, in screen coordinates.
        search.corners.push_back({frame.left, frame.top});
    }
    // TRUE goes on to the next window, so every matching top-level window is collected.
    return TRUE;
}

} // namespace

std::vector<Point> Win32Backend::windowsTitled(const std::u16string& title) {
    TitledSearch search{toWide(title), {}};
    EnumWindows(collectTitled, reinterpret_cast<LPARAM>(&search));
    return search.corners;
}

Size Win32Backend::screenSize() {
    // SM_CXSCREEN and SM_CYSCREEN give the size of the primary monitor.
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void Win32Backend::showNotice(Window* owner, const std::u16string& title,
                              const std::u16string& text, const std::u16string& detail) {
    // Over the window it belongs to (else the program's active one), centred
    // on it, which it keeps from input meanwhile; without one, over every
    // window of the program, centred on the screen. The system's reason
    // follows the sentence as a detail.
    HWND ownerWindow = nullptr;
    if (owner != nullptr) {
        // Only a peer that is a Win32PeerCore has a window handle to own the box.
        if (auto* core = dynamic_cast<Win32PeerCore*>(&owner->peer())) {
            ownerWindow = core->hwnd();
        }
    }
    if (ownerWindow == nullptr) {
        ownerWindow = GetActiveWindow();
    }
    // Text "Cannot save" with detail "Disk full" shows as "Cannot save", a blank line, then "Disk
    // full".
    const std::u16string shown = detail.empty() ? text : text + u"\n\n" + detail;
    const UINT flags = MB_OK | MB_ICONWARNING | (ownerWindow == nullptr ? MB_TASKMODAL : 0);
    // Must live through MessageBoxW, because its hook places the box while the box is being made
    // inside that call; with no owner it installs no hook.
    const NoticeCentring centring(ownerWindow);
    MessageBoxW(ownerWindow, toWide(shown).c_str(), toWide(title).c_str(), flags);
}

bool Win32Backend::setClipboardText(const std::u16string& text) {
    // One attempt: while another program holds the clipboard open it is
    // refused at once, and ClipboardCopy tries again later without
    // stopping the message loop.
    if (!OpenClipboard(host_)) {
        return false;
    }
    bool copied = false;
    if (EmptyClipboard()) {
        const std::wstring wide = toWide(text);
        // GMEM_MOVEABLE memory is what the clipboard takes; the size includes the terminator, so 5
        // characters need 12 bytes.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
        if (memory != nullptr) {
            if (auto* target = static_cast<wchar_t*>(GlobalLock(memory))) {
                std::copy(wide.begin(), wide.end(), target);
                target[wide.size()] = L'\0';
                GlobalUnlock(memory);
                // The system owns the memory once it has taken it.
                copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            }
            if (!copied) {
                // Freed only when the system did not take it.
                GlobalFree(memory);
            }
        }
    }
    // Closed on every path once the clipboard has been opened.
    CloseClipboard();
    return copied;
}

std::u16string Win32Backend::clipboardText() {
    if (!OpenClipboard(host_)) {
        return {};
    }
    std::u16string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* source = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The scan stops at the first NUL or at the end of the block, whichever comes first.
            const std::size_t most = GlobalSize(data) / sizeof(wchar_t);
            std::size_t length = 0;
            while (length < most && source[length] != L'\0') {
                ++length;
            }
            text = fromWide(std::wstring_view(source, length));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Nothing to do here: text given to SetClipboardData belongs to the system, not to this program.
void Win32Backend::keepClipboardAfterExit() {}

void Win32Backend::exit(int status) {
    // Each running event loop sees WM_QUIT and posts it again, so all nested loops end with this
    // status.
    PostQuitMessage(status);
}
