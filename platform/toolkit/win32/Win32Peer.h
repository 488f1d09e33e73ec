/*
 * Joins a toolkit peer interface with Win32PeerCore: each ComponentPeer operation overridden here
 * forwards to the core's member of the same name. The window handling, focus ring and
 * accessibility code therefore live once in the core, and a derived peer adds only what its own
 * interface adds.
 */
#pragma once

#include "Win32PeerCore.h"

// A peer of interface `Interface` (ComponentPeer or one derived from it)
// whose shared part is the Win32PeerCore.
template <class Interface> class Win32Peer : public Interface, public Win32PeerCore {
public:
    // The qualification picks the core's member; an unqualified call would find this same override
    // first and recurse.
    void attachTo(ComponentPeer& parent) override { Win32PeerCore::attachTo(parent); }
    void setGeometry(Rect bounds) override { Win32PeerCore::setGeometry(bounds); }
    void setVisible(bool visible) override { Win32PeerCore::setVisible(visible); }
    void setEnabled(bool enabled) override { Win32PeerCore::setEnabled(enabled); }
    bool isEnabled() const override { return Win32PeerCore::isEnabled(); }
    void setFont(const Font& font) override { Win32PeerCore::setFont(font); }
    void repaint() override { Win32PeerCore::repaint(); }
    void setFocusKind(FocusKind kind) override { Win32PeerCore::setFocusKind(kind); }
    void requestFocus() override { Win32PeerCore::requestFocus(); }
    bool hasFocus() const override { return Win32PeerCore::hasFocus(); }
    void setTabSuccessor(ComponentPeer& next) override { Win32PeerCore::setTabSuccessor(next); }
    void setAccessibleName(const std::u16string& name) override {
        Win32PeerCore::setAccessibleName(name);
    }
    void setAccessibleDescription(const std::u16string& description) override {
        Win32PeerCore::setAccessibleDescription(description);
    }
    void announce(AccessibleChange change, const std::u16string& before) override {
        Win32PeerCore::announce(change, before);
    }
    Point fromScreen(Point screen) const override { return Win32PeerCore::fromScreen(screen); }

protected:
    // Protected, so only a derived peer that fixes the interface constructs it.
    Win32Peer(Component& owner, HWND window, Kind kind) : Win32PeerCore(owner, window, kind) {}
};
