#include "Win32PeerCore.h"

#include "AccessibleWindow.h"
#include "Component.h"
#include "GdiFontCache.h"
#include "GdiPainter.h"
#include "KeyInput.h"
#include "KeyTranslator.h"
#include "MouseInput.h"
#include "Win32PeerContext.h"
#include "Window.h"

#include <windowsx.h>

#include <memory>
#include <string>

namespace {

bool down(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

HeldModifiers heldModifiers() {
    return {down(VK_SHIFT), down(VK_CONTROL), down(VK_MENU), down(VK_LWIN) || down(VK_RWIN)};
}

// The modifier bits of a key event: a typed character's lose Control and
// Alt together, as Windows reports AltGr.
int keyModifiers(KeyInput::Named key) {
    const HeldModifiers held = heldModifiers();
    return key == KeyInput::Named::None ? held.typingBits() : held.bits();
}

constexpr WPARAM anyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

// A mouse message in the toolkit's terms: a button's message names its
// button, a move the buttons held.
struct MouseMessage {
    MouseInput::Kind kind;
    MouseInput::Buttons buttons;
};

MouseMessage mouseMessage(UINT message, WPARAM w) {
    using Kind = MouseInput::Kind;
    constexpr MouseInput::Buttons left{true, false, false, false};
    constexpr MouseInput::Buttons middle{false, true, false, false};
    constexpr MouseInput::Buttons right{false, false, true, false};
    switch (message) {
    case WM_LBUTTONDOWN:
        return {Kind::Press, left};
    case WM_RBUTTONDOWN:
        return {Kind::Press, right};
    case WM_MBUTTONDOWN:
        return {Kind::Press, middle};
    case WM_LBUTTONDBLCLK:
        return {Kind::DoubleClick, left};
    case WM_RBUTTONDBLCLK:
        return {Kind::DoubleClick, right};
    case WM_MBUTTONDBLCLK:
        return {Kind::DoubleClick, middle};
    case WM_LBUTTONUP:
        return {Kind::Release, left};
    case WM_RBUTTONUP:
        return {Kind::Release, right};
    case WM_MBUTTONUP:
        return {Kind::Release, middle};
    default:
        return {Kind::Move,
                {(w & MK_LBUTTON) != 0, (w & MK_MBUTTON) != 0, (w & MK_RBUTTON) != 0, false}};
    }
}

// The window property that leads from a window to its peer.
constexpr const wchar_t* peerProperty = L"ToolkitPeer";

} // namespace

Win32PeerCore::Win32PeerCore(Component& owner, Win32PeerContext& context, HWND window, Kind kind)
    : owner_(owner), context_(context), hwnd_(window), kind_(kind) {
    SetPropW(hwnd_, peerProperty, this);
    if (kind_ == Kind::Edit) {
        controlProcedure_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32PeerCore::procedure)));
    }
}

Win32PeerCore::~Win32PeerCore() {
    // Out of the Tab order; the window forgets a focus it held.
    focusPrev_->focusNext_ = focusNext_;
    focusNext_->focusPrev_ = focusPrev_;
    for (Win32PeerCore* up = parent_; up != nullptr; up = up->parent_) {
        if (up->lastFocus_ == hwnd_) {
            up->lastFocus_ = nullptr;
        }
    }
    // Messages during the destruction no longer reach this peer.
    RemovePropW(hwnd_, peerProperty);
    if (controlProcedure_ != nullptr) {
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProcedure_));
    }
    if (GetCapture() == hwnd_) {
        ReleaseCapture();
    }
    DestroyWindow(hwnd_);
}

Win32PeerCore* Win32PeerCore::of(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    return static_cast<Win32PeerCore*>(GetPropW(window, peerProperty));
}

Component* Win32PeerCore::componentOf(HWND window) {
    for (HWND w = window; w != nullptr; w = GetAncestor(w, GA_PARENT)) {
        if (Win32PeerCore* peer = of(w)) {
            return &peer->owner();
        }
    }
    return nullptr;
}

LRESULT CALLBACK Win32PeerCore::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    Win32PeerCore* const peer = of(window);
    if (peer == nullptr || peer->hwnd_ != window) {
        return DefWindowProcW(window, message, w, l);
    }
    return peer->handle(message, w, l);
}

LRESULT Win32PeerCore::native(UINT message, WPARAM w, LPARAM l) {
    if (controlProcedure_ != nullptr) {
        return CallWindowProcW(controlProcedure_, hwnd_, message, w, l);
    }
    return DefWindowProcW(hwnd_, message, w, l);
}

bool Win32PeerCore::forChild(UINT message, WPARAM w, LPARAM l, LRESULT& result) {
    switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        if (Win32PeerCore* child = of(reinterpret_cast<HWND>(l))) {
            result = child->controlColors(reinterpret_cast<HDC>(w));
            return result != 0;
        }
        return false;
    case WM_COMMAND:
        if (l != 0) {
            if (Win32PeerCore* child = of(reinterpret_cast<HWND>(l))) {
                child->notified(HIWORD(w));
                result = 0;
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

LRESULT Win32PeerCore::handle(UINT message, WPARAM w, LPARAM l) {
    LRESULT result = 0;
    if (forChild(message, w, l, result)) {
        return result;
    }
    const bool selfPainted = kind_ != Kind::Edit;
    switch (message) {
    case WM_PAINT:
        if (selfPainted) {
            return paint();
        }
        break;
    case WM_ERASEBKGND:
        if (selfPainted) {
            return 1; // the component paints every pixel
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
        return mouse(message, w, l);
    case WM_MOUSELEAVE:
        trackingLeave_ = false;
        pointerMaybeLeft();
        return native(message, w, l);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return keyDown(message, w, l);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return keyUp(message, w, l);
    case WM_CHAR:
    case WM_SYSCHAR:
        return character(message, w, l);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (message == WM_SETFOCUS) {
            root().lastFocus_ = hwnd_;
        }
        if (selfPainted) {
            // A component that marks its focus draws the mark itself.
            InvalidateRect(hwnd_, nullptr, FALSE);
        }
        break;
    case WM_GETOBJECT:
        if (static_cast<LONG>(static_cast<DWORD>(l)) == OBJID_CLIENT) {
            return accessibleObject(w, l);
        }
        break;
    default:
        break;
    }
    return native(message, w, l);
}

LRESULT Win32PeerCore::paint() {
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(hwnd_, &ps);
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width > 0 && height > 0) {
        // Drawn into a bitmap first and copied in one go, so nothing flickers.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP buffer = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC memory = CreateCompatibleDC(screen);
        if (buffer != nullptr && memory != nullptr) {
            const HGDIOBJ before = SelectObject(memory, buffer);
            // What the component leaves unpainted shows its background.
            const Color back = owner_.getBackground();
            SetDCBrushColor(memory, RGB(back.red, back.green, back.blue));
            FillRect(memory, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
            const auto alive = owner_.liveness();
            {
                GdiPainter painter(memory, context_.fonts());
                owner_.paintFromNative(painter);
            }
            if (!alive.expired()) {
                BitBlt(screen, 0, 0, width, height, memory, 0, 0, SRCCOPY);
            }
            SelectObject(memory, before);
        }
        if (memory != nullptr) {
            DeleteDC(memory);
        }
        if (buffer != nullptr) {
            DeleteObject(buffer);
        }
    }
    EndPaint(hwnd_, &ps);
    return 0;
}

LRESULT Win32PeerCore::mouse(UINT message, WPARAM w, LPARAM l) {
    const POINT local{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    POINT screen = local;
    ClientToScreen(hwnd_, &screen);
    if (message == WM_MOUSEMOVE && !trackingLeave_) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = hwnd_;
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }

    const MouseMessage what = mouseMessage(message, w);
    // Shift and Control as the message says, Alt and the Windows key as the
    // keyboard is now.
    const HeldModifiers held{(w & MK_SHIFT) != 0, (w & MK_CONTROL) != 0, down(VK_MENU),
                             down(VK_LWIN) || down(VK_RWIN)};
    Event e =
        MouseInput::event(what.kind, what.buttons, {local.x, local.y}, owner_.clientOrigin(), held);
    e.target = &owner_;
    const bool press =
        what.kind == MouseInput::Kind::Press || what.kind == MouseInput::Kind::DoubleClick;
    const bool release = what.kind == MouseInput::Kind::Release;

    if (press) {
        // A click gives the focus first, as it does with Qt.
        if (focusKind_ == FocusKind::TabAndClick && enabled_ && GetFocus() != hwnd_) {
            SetFocus(hwnd_);
        }
        // Drags stay with the component they started on.
        if (kind_ != Kind::Edit) {
            SetCapture(hwnd_);
        }
    } else if (release && kind_ != Kind::Edit && (w & anyButton) == 0 && GetCapture() == hwnd_) {
        ReleaseCapture();
    }

    const auto alive = owner_.liveness();
    const bool consumed = owner_.mouseFromNative(e, {screen.x, screen.y});
    if (!alive.expired() && !consumed && owner_.nativeMouse() && nativeMouseAllowed()) {
        return native(message, w, l);
    }
    return 0;
}

void Win32PeerCore::pointerMaybeLeft() {
    Window* window = owner_.getWindow();
    if (window == nullptr) {
        return;
    }
    // A window's own leave also comes when the pointer moves onto one of its
    // components: only a pointer outside the window's client area has left.
    POINT at{};
    GetCursorPos(&at);
    HWND top = root().hwnd_;
    HWND under = WindowFromPoint(at);
    POINT client = at;
    ScreenToClient(top, &client);
    RECT area{};
    GetClientRect(top, &area);
    const bool inside =
        (under == top || IsChild(top, under) != FALSE) && PtInRect(&area, client) != FALSE;
    if (!inside) {
        window->pointerLeft({at.x, at.y});
    }
}

LRESULT Win32PeerCore::keyDown(UINT message, WPARAM w, LPARAM l) {
    // The character that the message loop's TranslateMessage made of this
    // key waits right behind it: it belongs to this key event.
    const UINT charMessage = message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    std::u16string typed;
    MSG next;
    if (PeekMessageW(&next, hwnd_, charMessage, charMessage, PM_REMOVE | PM_NOYIELD)) {
        typed += static_cast<char16_t>(next.wParam);
    }
    const KeyInput::Named key = KeyTranslator::named(static_cast<unsigned>(w));
    Event e = KeyInput::event(key, typed.empty() ? u'\0' : typed[0], true, keyModifiers(key));
    if (e.id == 0) {
        return native(message, w, l); // a modifier on its own, or a key that types nothing
    }
    if (key == KeyInput::Named::None) {
        context_.rememberKeyCharacter(w, typed[0]);
    }
    e.target = &owner_;
    const auto alive = owner_.liveness();
    if (owner_.keyFromNative(e) || alive.expired()) {
        return 0;
    }
    native(message, w, l);
    if (alive.expired()) {
        return 0;
    }
    if (w == VK_TAB && (e.modifiers & (Event::CTRL_MASK | Event::ALT_MASK)) == 0) {
        // Tab and Shift+Tab move the focus, as Qt's widgets do.
        moveFocus((e.modifiers & Event::SHIFT_MASK) == 0);
    } else {
        for (const char16_t c : typed) {
            nativeCharacter(charMessage, c, l);
        }
    }
    if (!alive.expired()) {
        owner_.keyAfterNative(e);
    }
    return 0;
}

LRESULT Win32PeerCore::keyUp(UINT message, WPARAM w, LPARAM l) {
    const KeyInput::Named key = KeyTranslator::named(static_cast<unsigned>(w));
    const char16_t typed = key == KeyInput::Named::None ? context_.takeKeyCharacter(w) : u'\0';
    Event e = KeyInput::event(key, typed, false, keyModifiers(key));
    if (e.id == 0) {
        return native(message, w, l);
    }
    e.target = &owner_;
    const auto alive = owner_.liveness();
    if (owner_.keyFromNative(e) || alive.expired()) {
        return 0;
    }
    native(message, w, l);
    if (!alive.expired()) {
        owner_.keyAfterNative(e);
    }
    return 0;
}

LRESULT Win32PeerCore::character(UINT message, WPARAM w, LPARAM l) {
    // A character without its key (an input method's, or one whose key went
    // down elsewhere): a key press of its own.
    Event e = KeyInput::event(KeyInput::Named::None, static_cast<char16_t>(w & 0xFFFF), true,
                              keyModifiers(KeyInput::Named::None));
    if (e.id == 0) {
        return native(message, w, l); // a NUL, which types nothing
    }
    e.target = &owner_;
    const auto alive = owner_.liveness();
    if (owner_.keyFromNative(e) || alive.expired()) {
        return 0;
    }
    nativeCharacter(message, w, l);
    if (!alive.expired()) {
        owner_.keyAfterNative(e);
    }
    return 0;
}

void Win32PeerCore::nativeCharacter(UINT message, WPARAM c, LPARAM l) {
    native(message, c, l);
}

LRESULT Win32PeerCore::accessibleObject(WPARAM w, LPARAM l) {
    AccessibleWindow* object = AccessibleWindow::create(*this);
    if (object == nullptr) {
        return native(WM_GETOBJECT, w, l);
    }
    const LRESULT result = LresultFromObject(IID_IAccessible, w, object);
    object->Release();
    return result;
}

Win32PeerCore& Win32PeerCore::root() {
    Win32PeerCore* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    return *top;
}

bool Win32PeerCore::isInside(const Win32PeerCore& ancestor) const {
    for (const Win32PeerCore* up = parent_; up != nullptr; up = up->parent_) {
        if (up == &ancestor) {
            return true;
        }
    }
    return false;
}

bool Win32PeerCore::isTabStop() const {
    return focusKind_ != FocusKind::None && enabled_ && IsWindowVisible(hwnd_) &&
           IsWindowEnabled(hwnd_);
}

Win32PeerCore* Win32PeerCore::blockEnd() {
    Win32PeerCore* end = this;
    while (end->focusNext_ != this && end->focusNext_->isInside(*this)) {
        end = end->focusNext_;
    }
    return end;
}

void Win32PeerCore::unlinkBlock(Win32PeerCore* end) {
    if (end->focusNext_ == this) {
        return; // the block is the whole ring
    }
    focusPrev_->focusNext_ = end->focusNext_;
    end->focusNext_->focusPrev_ = focusPrev_;
    focusPrev_ = end;
    end->focusNext_ = this;
}

void Win32PeerCore::linkBlockAfter(Win32PeerCore* end, Win32PeerCore* after) {
    Win32PeerCore* const before = after->focusNext_;
    after->focusNext_ = this;
    focusPrev_ = after;
    end->focusNext_ = before;
    before->focusPrev_ = end;
}

void Win32PeerCore::attachTo(ComponentPeer& parent) {
    auto& up = dynamic_cast<Win32PeerCore&>(parent);
    // The peer and its descendants move as one block to the end of the new
    // window's Tab order: the order of adding.
    Win32PeerCore* const end = blockEnd();
    unlinkBlock(end);
    parent_ = &up;
    Win32PeerCore& top = root();
    linkBlockAfter(end, top.focusPrev_);
    SetParent(hwnd_, up.hwnd_);
}

void Win32PeerCore::setTabSuccessor(ComponentPeer& next) {
    auto& second = dynamic_cast<Win32PeerCore&>(next);
    if (&second == this || isInside(second)) {
        return;
    }
    Win32PeerCore* const secondEnd = second.blockEnd();
    second.unlinkBlock(secondEnd);
    second.linkBlockAfter(secondEnd, blockEnd());
}

HWND Win32PeerCore::firstTabStop() {
    for (Win32PeerCore* c = focusNext_; c != this; c = c->focusNext_) {
        if (c->isTabStop()) {
            return c->hwnd_;
        }
    }
    return nullptr;
}

void Win32PeerCore::moveFocus(bool forward) {
    Win32PeerCore* c = this;
    do {
        c = forward ? c->focusNext_ : c->focusPrev_;
        if (c->isTabStop()) {
            SetFocus(c->hwnd_);
            return;
        }
    } while (c != this);
}

void Win32PeerCore::setGeometry(Rect bounds) {
    SetWindowPos(hwnd_, nullptr, bounds.x, bounds.y, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32PeerCore::setVisible(bool visible) {
    ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32PeerCore::setEnabled(bool enabled) {
    enabled_ = enabled;
    EnableWindow(hwnd_, enabled ? TRUE : FALSE);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void Win32PeerCore::setFont(const Font& font) {
    if (kind_ == Kind::Edit) {
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(context_.fonts().handle(font)),
                     TRUE);
    }
}

void Win32PeerCore::repaint() {
    // What the component holds lies inside its pixels and is repainted with
    // it. The edit controls paint their background when asked to erase it.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32PeerCore::setFocusKind(FocusKind kind) {
    focusKind_ = kind;
}

void Win32PeerCore::requestFocus() {
    Win32PeerCore& top = root();
    // In a window that is not active, the focus waits for its activation.
    if (top.kind_ == Kind::TopLevel && GetActiveWindow() != top.hwnd_) {
        top.lastFocus_ = hwnd_;
        return;
    }
    SetFocus(hwnd_);
}

bool Win32PeerCore::hasFocus() const {
    return GetFocus() == hwnd_;
}

void Win32PeerCore::setAccessibleName(const std::u16string&) {
    // The accessible object asks the component for its name each time.
}

void Win32PeerCore::setAccessibleDescription(const std::u16string&) {}

void Win32PeerCore::announce(AccessibleChange change, const std::u16string&) {
    DWORD event = EVENT_OBJECT_VALUECHANGE;
    switch (change) {
    case AccessibleChange::Name:
        event = EVENT_OBJECT_NAMECHANGE;
        break;
    case AccessibleChange::Description:
        event = EVENT_OBJECT_DESCRIPTIONCHANGE;
        break;
    case AccessibleChange::Checked:
        event = EVENT_OBJECT_STATECHANGE;
        break;
    case AccessibleChange::Value:
        event = EVENT_OBJECT_VALUECHANGE;
        break;
    case AccessibleChange::Text:
        // The words of a component with a value are its value, whose own
        // change comes next and tells them.
        if (owner_.accessibleValue()) {
            return;
        }
        // A label's shown text is its value (and its name, when it has none
        // of its own).
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
        event = EVENT_OBJECT_VALUECHANGE;
        break;
    case AccessibleChange::Alert:
        // A notification that has just been shown: screen readers read an
        // alert's name as it comes.
        event = EVENT_SYSTEM_ALERT;
        break;
    }
    NotifyWinEvent(event, hwnd_, OBJID_CLIENT, CHILDID_SELF);
}

Point Win32PeerCore::fromScreen(Point screen) const {
    POINT p{screen.x, screen.y};
    ScreenToClient(hwnd_, &p);
    return {p.x, p.y};
}
