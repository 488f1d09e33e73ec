/*
 * Implements the MSAA object of a component's window as a layer over the standard object that
 * CreateStdAccessibleObject makes for the window's client area. Each question first checks isSelf.
 * A question about a child goes to the standard object unchanged. A question about the window
 * itself is answered from the component, reached through a weak reference, and fails with gone
 * once the component is dead. For an edit control (native_), role, value and default action stay
 * the standard object's. answer turns the component's strings into BSTRs, and an empty string
 * means none.
 */
#include "AccessibleWindow.h"

#include "Component.h"
#include "Win32PeerCore.h"
#include "Win32Text.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>

namespace {

// Roles without an MSAA counterpart here, Native and Pane included, and any value the switch lacks
// come out as a pane.
LONG msaaRole(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Window:
        return ROLE_SYSTEM_WINDOW;
    case AccessibleRole::Dialog:
        return ROLE_SYSTEM_DIALOG;
    case AccessibleRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::RadioButton:
        return ROLE_SYSTEM_RADIOBUTTON;
    case AccessibleRole::Label:
        return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::StatusBar:
        return ROLE_SYSTEM_STATUSBAR;
    case AccessibleRole::Notification:
        return ROLE_SYSTEM_ALERT;
    case AccessibleRole::SpinBox:
        return ROLE_SYSTEM_SPINBUTTON;
    case AccessibleRole::Slider:
        return ROLE_SYSTEM_SLIDER;
    case AccessibleRole::ColorChooser:
        // MSAA has no role of its own for a colour chooser.
        return ROLE_SYSTEM_CLIENT;
    case AccessibleRole::Native:
    case AccessibleRole::Pane:
        break;
    }
    return ROLE_SYSTEM_PANE;
}

// The roles that offer a "Press" default action.
bool isButton(AccessibleRole role) {
    return role == AccessibleRole::PushButton || role == AccessibleRole::RadioButton;
}

// A new BSTR of `text`, or null for an empty text (the caller answers
// S_FALSE then, MSAA's "none").
HRESULT answer(const std::u16string& text, BSTR* out) {
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    if (text.empty()) {
        *out = nullptr;
        return S_FALSE;
    }
    const std::wstring wide = toWide(text);
    *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The answer to any question about the window itself once the component has died.
const HRESULT gone = CO_E_OBJNOTCONNECTED;

} // namespace

// The standard object is made for the client area (OBJID_CLIENT); if it can't be made, there is
// nothing to lay over and the caller gets null.
AccessibleWindow* AccessibleWindow::create(Win32PeerCore& peer) {
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(peer.hwnd(), OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(&standard))) ||
        standard == nullptr) {
        return nullptr;
    }
    return new AccessibleWindow(peer, standard);
}

// native_ is fixed from the role here, so a later change of role does not change which answers are
// delegated.
AccessibleWindow::AccessibleWindow(Win32PeerCore& peer, IAccessible* standard)
    : standard_(standard), component_(peer.owner().liveness()), window_(peer.hwnd()),
      native_(peer.owner().accessibleRole() == AccessibleRole::Native) {}

// Reached only through Release once the last reference is gone; it gives back the reference that
// create took on the standard object.
AccessibleWindow::~AccessibleWindow() {
    standard_->Release();
}

// An expired weak pointer, or one whose slot holds null, counts as a component that is gone.
Component* AccessibleWindow::component() const {
    const auto alive = component_.lock();
    return alive ? *alive : nullptr;
}

bool AccessibleWindow::isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT AccessibleWindow::QueryInterface(REFIID riid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    // All three interfaces are this one object, as IAccessible derives from IDispatch, and each
    // answer carries one more reference.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleWindow::AddRef() {
    return ++references_;
}

ULONG AccessibleWindow::Release() {
    const ULONG left = --references_;
    // At zero the object deletes itself, so nothing may touch it after a call that returns 0.
    if (left == 0) {
        delete this;
    }
    return left;
}

// A count of 0 tells clients that no type information exists, so they call the IAccessible methods
// directly.
HRESULT AccessibleWindow::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) {
        return E_INVALIDARG;
    }
    *count = 0;
    return S_OK;
}

HRESULT AccessibleWindow::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                 UINT*) {
    return E_NOTIMPL;
}

// Parent, children, focus, selection, help, shortcuts, position, navigation and hit tests come
// from the standard object as they are.
HRESULT AccessibleWindow::get_accParent(IDispatch** parent) {
    return standard_->get_accParent(parent);
}

HRESULT AccessibleWindow::get_accChildCount(LONG* count) {
    return standard_->get_accChildCount(count);
}

HRESULT AccessibleWindow::get_accChild(VARIANT child, IDispatch** dispatch) {
    return standard_->get_accChild(child, dispatch);
}

HRESULT AccessibleWindow::get_accName(VARIANT child, BSTR* name) {
    if (!isSelf(child)) {
        return standard_->get_accName(child, name);
    }
    const Component* c = component();
    if (c == nullptr) {
        return gone;
    }
    const std::u16string own = c->accessibleName();
    // An empty own name falls back to the standard object's answer, so a component without a name
    // of its own still gets one.
    return own.empty() ? standard_->get_accName(child, name) : answer(own, name);
}

HRESULT AccessibleWindow::get_accValue(VARIANT child, BSTR* value) {
    // For an edit control the standard object's value stands and the component is not asked.
    if (!isSelf(child) || native_) {
        return standard_->get_accValue(child, value);
    }
    const Component* c = component();
    if (c == nullptr) {
        return gone;
    }
    if (const std::optional<Component::AccessibleValue> v = c->accessibleValue()) {
        // The value in words when the component has them (the chooser's
        // palette and strip: "#RRGGBB" and the colour's name), else the
        // number.
        if (std::u16string words = c->accessibleText(); !words.empty()) {
            return answer(words, value);
        }
        // Without words the value is the current number in decimal: a current of 42 reads "42".
        // The digits are ASCII, so widening each wchar_t to char16_t keeps them.
        const std::wstring digits = std::to_wstring(v->current);
        return answer(std::u16string(digits.begin(), digits.end()), value);
    }
    // Roles that show text give it as their value; every other component answers S_FALSE.
    if (showsText(c->accessibleRole())) {
        return answer(c->accessibleText(), value);
    }
    return answer({}, value);
}

HRESULT AccessibleWindow::get_accDescription(VARIANT child, BSTR* description) {
    if (!isSelf(child)) {
        return standard_->get_accDescription(child, description);
    }
    const Component* c = component();
    if (c == nullptr) {
        return gone;
    }
    return answer(c->accessibleDescription(), description);
}

HRESULT AccessibleWindow::get_accRole(VARIANT child, VARIANT* role) {
    if (!isSelf(child) || native_) {
        return standard_->get_accRole(child, role);
    }
    const Component* c = component();
    if (c == nullptr) {
        return gone;
    }
    if (role == nullptr) {
        return E_INVALIDARG;
    }
    VariantInit(role);
    role->vt = VT_I4;
    role->lVal = msaaRole(c->accessibleRole());
    return S_OK;
}

HRESULT AccessibleWindow::get_accState(VARIANT child, VARIANT* state) {
    if (!isSelf(child)) {
        return standard_->get_accState(child, state);
    }
    const Component* c = component();
    if (c == nullptr) {
        return gone;
    }
    if (state == nullptr) {
        return E_INVALIDARG;
    }
    // An edit control starts from the standard object's bits, plus read-only from its ES_READONLY
    // style. Every other component starts from none, so its state is only what is added below.
    LONG bits = 0;
    if (native_) {
        VARIANT own;
        VariantInit(&own);
        if (SUCCEEDED(standard_->get_accState(child, &own)) && own.vt == VT_I4) {
            bits = own.lVal;
        }
        VariantClear(&own);
        if ((GetWindowLongPtrW(window_, GWL_STYLE) & ES_READONLY) != 0) {
            bits |= STATE_SYSTEM_READONLY;
        }
    }
    if (!IsWindowVisible(window_)) {
        bits |= STATE_SYSTEM_INVISIBLE;
    }
    if (!c->isEnabled()) {
        bits |= STATE_SYSTEM_UNAVAILABLE;
    }
    const Win32PeerCore* peer = Win32PeerCore::of(window_);
    // Focusable when the window's peer has any focus kind but None; focused only when this very
    // window holds the keyboard focus.
    if (peer != nullptr && peer->focusKind() != FocusKind::None) {
        bits |= STATE_SYSTEM_FOCUSABLE;
    }
    if (GetFocus() == window_) {
        bits |= STATE_SYSTEM_FOCUSED;
    }
    if (c->accessibleCheckable() && c->accessibleChecked()) {
        bits |= STATE_SYSTEM_CHECKED;
    }
    if (showsText(c->accessibleRole())) {
        bits |= STATE_SYSTEM_READONLY;
    }
    VariantInit(state);
    state->vt = VT_I4;
    state->lVal = bits;
    return S_OK;
}

HRESULT AccessibleWindow::get_accHelp(VARIANT child, BSTR* help) {
    return standard_->get_accHelp(child, help);
}

HRESULT AccessibleWindow::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
    return standard_->get_accHelpTopic(file, child, topic);
}

HRESULT AccessibleWindow::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    return standard_->get_accKeyboardShortcut(child, shortcut);
}

HRESULT AccessibleWindow::get_accFocus(VARIANT* child) {
    return standard_->get_accFocus(child);
}

HRESULT AccessibleWindow::get_accSelection(VARIANT* children) {
    return standard_->get_accSelection(children);
}

HRESULT AccessibleWindow::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!isSelf(child) || native_) {
        return standard_->get_accDefaultAction(child, action);
    }
    const Component* c = component();
    if (c == nullptr) {
        return gone;
    }
    // Buttons answer "Press"; other components get the empty answer, S_FALSE with no string.
    return answer(isButton(c->accessibleRole()) ? u"Press" : u"", action);
}

HRESULT AccessibleWindow::accSelect(LONG flags, VARIANT child) {
    return standard_->accSelect(flags, child);
}

HRESULT AccessibleWindow::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                      VARIANT child) {
    return standard_->accLocation(left, top, width, height, child);
}

HRESULT AccessibleWindow::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    return standard_->accNavigate(direction, start, end);
}

HRESULT AccessibleWindow::accHitTest(LONG left, LONG top, VARIANT* child) {
    return standard_->accHitTest(left, top, child);
}

HRESULT AccessibleWindow::accDoDefaultAction(VARIANT child) {
    if (!isSelf(child) || native_) {
        return standard_->accDoDefaultAction(child);
    }
    Component* c = component();
    if (c == nullptr) {
        return gone;
    }
    // Only buttons have an action to do; the others answer that there is none.
    if (!isButton(c->accessibleRole())) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // Queued: returns at once, refused while a modal dialog is open.
    c->pressFromAssistiveTool();
    return S_OK;
}

// Renaming is refused; the name comes only from the component or the standard object.
HRESULT AccessibleWindow::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::put_accValue(VARIANT child, BSTR value) {
    if (!isSelf(child) || native_) {
        return standard_->put_accValue(child, value);
    }
    Component* c = component();
    if (c == nullptr) {
        return gone;
    }
    const std::optional<Component::AccessibleValue> v = c->accessibleValue();
    if (!v || value == nullptr) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // The whole BSTR must be a decimal number: "12" passes, but "" and "12a" do not.
    wchar_t* end = nullptr;
    const long number = std::wcstol(value, &end, 10);
    if (end == value || *end != L'\0') {
        return E_INVALIDARG;
    }
    // Out-of-range numbers are clamped rather than refused: with a range of 0 to 100, "150" sets
    // 100 and "-5" sets 0. A number beyond long's range is first clamped by wcstol.
    c->setAccessibleValue(static_cast<int>(std::clamp<long>(number, v->minimum, v->maximum)));
    return S_OK;
}
