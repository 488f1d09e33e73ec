#pragma once

#include "ComponentPeer.h"

#include "WindowsHeaders.h"

#include <string>

class Component;
class Win32PeerContext;

// The Windows side of one component: its window (owned), the native
// settings every kind of peer shares, the Tab order, and the translation of
// the window's messages into the component's entry points. A self-painted
// component's window is of our own class; the text fields are edit controls
// whose messages pass through here first.
class Win32PeerCore {
public:
    Win32PeerCore(const Win32PeerCore&) = delete;
    Win32PeerCore& operator=(const Win32PeerCore&) = delete;
    virtual ~Win32PeerCore();

    Component& owner() const { return owner_; }
    HWND hwnd() const { return hwnd_; }

    // Our window classes, whose procedure is this class's: self-painted
    // components and top-level windows.
    static constexpr const wchar_t* PANE_CLASS = L"ToolkitPane";
    static constexpr const wchar_t* WINDOW_CLASS = L"ToolkitWindow";

    // The peer whose window is `window` (this backend's only), or null.
    static Win32PeerCore* of(HWND window);
    // The component whose window is `window` or holds it, or null.
    static Component* componentOf(HWND window);
    // The window procedure of our classes and of the subclassed controls.
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    // What a parent window does for its child controls: their colours and
    // notifications come to it. Returns true when `message` was one.
    static bool forChild(UINT message, WPARAM w, LPARAM l, LRESULT& result);

    void attachTo(ComponentPeer& parent);
    void setGeometry(Rect bounds);
    void setVisible(bool visible);
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setFont(const Font& font);
    void repaint();
    void setFocusKind(FocusKind kind);
    void requestFocus();
    bool hasFocus() const;
    void setTabSuccessor(ComponentPeer& next);
    void setAccessibleName(const std::u16string& name);
    void setAccessibleDescription(const std::u16string& description);
    void announce(AccessibleChange change, const std::u16string& before);
    Point fromScreen(Point screen) const;

    FocusKind focusKind() const { return focusKind_; }
    // The top of this peer's chain of parents (its window, once attached).
    Win32PeerCore& root();
    // The first component in the Tab order of this top-level window that
    // takes the focus now, or null.
    HWND firstTabStop();
    // Gives the focus to the next (or previous) Tab stop after this one.
    void moveFocus(bool forward);

protected:
    enum class Kind { Pane, TopLevel, Edit };
    // Takes ownership of `window`, made for this peer in `context`; an edit
    // control is subclassed.
    Win32PeerCore(Component& owner, Win32PeerContext& context, HWND window, Kind kind);

    Kind kind() const { return kind_; }
    Win32PeerContext& context() const { return context_; }
    // A message of this peer's window.
    virtual LRESULT handle(UINT message, WPARAM w, LPARAM l);
    // The window's own handling: the control's procedure, or the default.
    LRESULT native(UINT message, WPARAM w, LPARAM l);
    // A character that no component consumed, for the native side.
    virtual void nativeCharacter(UINT message, WPARAM c, LPARAM l);
    // Whether a mouse event that no component consumed reaches the native
    // side at all (a text area that only shows its text keeps it away).
    virtual bool nativeMouseAllowed() const { return true; }
    // The colours of a control, for its parent's WM_CTLCOLOR* answer.
    virtual LRESULT controlColors(HDC) { return 0; }
    // A notification (EN_*) that the control sent to its parent.
    virtual void notified(WORD) {}
    // The last peer that held the focus in this top-level window.
    HWND lastFocus() const { return lastFocus_; }

private:
    LRESULT paint();
    LRESULT mouse(UINT message, WPARAM w, LPARAM l);
    void pointerMaybeLeft();
    LRESULT keyDown(UINT message, WPARAM w, LPARAM l);
    LRESULT keyUp(UINT message, WPARAM w, LPARAM l);
    LRESULT character(UINT message, WPARAM w, LPARAM l);
    LRESULT accessibleObject(WPARAM w, LPARAM l);
    // Whether this peer takes the focus by Tab now.
    bool isTabStop() const;
    bool isInside(const Win32PeerCore& ancestor) const;
    // The last of this peer's block in the Tab order: it and the
    // descendants right after it.
    Win32PeerCore* blockEnd();
    void unlinkBlock(Win32PeerCore* end);
    void linkBlockAfter(Win32PeerCore* end, Win32PeerCore* after);

    Component& owner_;
    Win32PeerContext& context_;
    HWND hwnd_;
    Kind kind_;
    WNDPROC controlProcedure_ = nullptr;
    Win32PeerCore* parent_ = nullptr;
    // The Tab order: a ring of the peers of one top-level window.
    Win32PeerCore* focusNext_ = this;
    Win32PeerCore* focusPrev_ = this;
    FocusKind focusKind_ = FocusKind::None;
    bool enabled_ = true;
    bool trackingLeave_ = false;
    HWND lastFocus_ = nullptr; // for a top-level window
};
