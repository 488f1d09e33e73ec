#include "NoticeCentring.h"

#include "NoticePlacement.h"

#include <cwchar>

namespace {

// The system's class of dialog windows, message boxes among them.
constexpr const wchar_t* dialogClass = L"#32770";

// The client area's rectangle on the screen.
RECT screenClientRect(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

Rect toRect(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

} // namespace

thread_local NoticeCentring* NoticeCentring::current_ = nullptr;

NoticeCentring::NoticeCentring(HWND owner) : owner_(owner), outer_(current_) {
    if (owner_ != nullptr) {
        hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, &NoticeCentring::onWindowEvent, nullptr,
                                  GetCurrentThreadId());
    }
    current_ = this;
}

NoticeCentring::~NoticeCentring() {
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
    }
    current_ = outer_;
}

LRESULT CALLBACK NoticeCentring::onWindowEvent(int code, WPARAM wParam, LPARAM lParam) {
    NoticeCentring* self = current_;
    // A window procedure has handled a message: after the box's own
    // WM_INITDIALOG it is laid out and placed by the system, not yet shown,
    // so it appears where it belongs.
    const auto* handled = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && self != nullptr && !self->placed_ &&
        handled->message == WM_INITDIALOG && self->isOurBox(handled->hwnd)) {
        self->placed_ = true;
        self->place(handled->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool NoticeCentring::isOurBox(HWND box) const {
    wchar_t name[16] = {};
    return GetClassNameW(box, name, 16) > 0 && std::wcscmp(name, dialogClass) == 0 &&
           GetWindow(box, GW_OWNER) == owner_;
}

void NoticeCentring::place(HWND box) const {
    // A window just hidden (as the program ends) still has its place, and
    // the box goes there; a minimised one has none on the screen.
    if (IsIconic(owner_)) {
        return;
    }
    RECT outer{};
    GetWindowRect(box, &outer);
    const RECT client = screenClientRect(box);
    const Insets frame{client.top - outer.top, client.left - outer.left,
                       outer.bottom - client.bottom, outer.right - client.right};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    const Point at = noticePlacement(toRect(screenClientRect(owner_)),
                                     {client.right - client.left, client.bottom - client.top},
                                     frame, toRect(monitor.rcWork));
    SetWindowPos(box, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
