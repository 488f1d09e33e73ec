#include "Win32WindowPeer.h"

#include "Dialog.h"
#include "WicPicture.h"
#include "Win32PeerContext.h"
#include "Win32Text.h"

namespace {

constexpr DWORD frameStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

HWND createTopLevel(const Win32PeerContext& context) {
    return CreateWindowExW(WS_EX_APPWINDOW, Win32PeerCore::WINDOW_CLASS, L"", frameStyle, 0, 0, 0,
                           0, nullptr, nullptr, context.instance(), nullptr);
}

} // namespace

Win32WindowPeer::Win32WindowPeer(Component& owner, Win32PeerContext& context)
    : ForwardingPeer(owner, context, createTopLevel(context), Kind::TopLevel) {}

Win32WindowPeer::~Win32WindowPeer() {
    if (IsWindowVisible(hwnd())) {
        hide();
    }
    if (icon_ != nullptr) {
        SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, 0);
        SendMessageW(hwnd(), WM_SETICON, ICON_BIG, 0);
        DestroyIcon(icon_);
    }
}

void Win32WindowPeer::setTitle(const std::u16string& title) {
    // Windows tells a screen reader of the new title (the window's name).
    SetWindowTextW(hwnd(), toWide(title).c_str());
}

std::u16string Win32WindowPeer::title() const {
    const int length = GetWindowTextLengthW(hwnd());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return fromWide(text);
}

void Win32WindowPeer::setIcon(const Picture& picture) {
    HICON made = static_cast<const WicPicture&>(picture).makeIcon();
    if (made == nullptr) {
        return;
    }
    SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(made));
    SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(made));
    if (icon_ != nullptr) {
        DestroyIcon(icon_);
    }
    icon_ = made;
}

void Win32WindowPeer::makeDialog(bool modal) {
    modal_ = modal;
    // Called while the Dialog is being made, which knows its owner.
    if (auto* dialog = dynamic_cast<Dialog*>(&owner())) {
        if (auto* ownerPeer = dynamic_cast<Win32PeerCore*>(&dialog->getOwner().peer())) {
            ownerWindow_ = ownerPeer->hwnd();
        }
    }
    SetWindowLongPtrW(hwnd(), GWL_STYLE, dialogStyle);
    SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, WS_EX_DLGMODALFRAME);
    SetWindowLongPtrW(hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerWindow_));
    SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    place({}, client_);
}

void Win32WindowPeer::place(Point topLeft, Size client) {
    client_ = client;
    // The frame around a client area of the asked size, its corner at
    // topLeft.
    RECT frame{0, 0, client.width, client.height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_EXSTYLE)));
    SetWindowPos(hwnd(), nullptr, topLeft.x, topLeft.y, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32WindowPeer::show() {
    if (modal_ && ownerWindow_ != nullptr) {
        EnableWindow(ownerWindow_, FALSE);
    }
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
    SetActiveWindow(hwnd());
}

void Win32WindowPeer::hide() {
    const bool wasActive = GetActiveWindow() == hwnd();
    // The owner is enabled first, so that it, not another program's window,
    // becomes active when this one goes.
    if (modal_ && ownerWindow_ != nullptr) {
        const Win32PeerCore* ownerPeer = of(ownerWindow_);
        EnableWindow(ownerWindow_, ownerPeer == nullptr || ownerPeer->isEnabled() ? TRUE : FALSE);
    }
    if (GetCapture() != nullptr && (GetCapture() == hwnd() || IsChild(hwnd(), GetCapture()))) {
        ReleaseCapture();
    }
    ShowWindow(hwnd(), SW_HIDE);
    if (wasActive && ownerWindow_ != nullptr && IsWindowVisible(ownerWindow_)) {
        // The owner takes over as the foreground window, so the keyboard
        // goes on where the dialog was opened.
        SetForegroundWindow(ownerWindow_);
        SetActiveWindow(ownerWindow_);
    }
}

Component* Win32WindowPeer::componentAt(Point screen) const {
    if (!IsWindowVisible(hwnd())) {
        return nullptr;
    }
    POINT inTop{screen.x, screen.y};
    ScreenToClient(hwnd(), &inTop);
    RECT area{};
    GetClientRect(hwnd(), &area);
    if (!PtInRect(&area, inTop)) {
        return nullptr;
    }
    HWND at = hwnd();
    for (;;) {
        POINT local{screen.x, screen.y};
        ScreenToClient(at, &local);
        HWND child = ChildWindowFromPointEx(at, local, CWP_SKIPINVISIBLE);
        if (child == nullptr || child == at) {
            break;
        }
        at = child;
    }
    return componentOf(at);
}

Point Win32WindowPeer::pointerPosition() const {
    POINT at{};
    GetCursorPos(&at);
    return {at.x, at.y};
}

void Win32WindowPeer::restoreFocus() {
    HWND target = lastFocus();
    const Win32PeerCore* remembered = of(target);
    if (remembered == nullptr || !IsChild(hwnd(), target) || !IsWindowVisible(target) ||
        !IsWindowEnabled(target) || remembered->focusKind() == FocusKind::None) {
        target = firstTabStop();
    }
    SetFocus(target != nullptr ? target : hwnd());
}

LRESULT Win32WindowPeer::handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_CLOSE:
        // The close box only reports; the program decides what happens.
        owner().closeFromNative();
        return 0;
    case WM_GETMINMAXINFO:
        // The frame takes the size that place() gives it, however small: the
        // system's least size of a captioned window would widen the client
        // area past the component's own.
        reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {1, 1};
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(w) != WA_INACTIVE && HIWORD(w) == 0) {
            restoreFocus();
            return 0;
        }
        break;
    default:
        break;
    }
    return Win32PeerCore::handle(message, w, l);
}
