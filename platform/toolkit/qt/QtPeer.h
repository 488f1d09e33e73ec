/*
 * Joins one peer interface to the shared Qt implementation through multiple inheritance: Interface
 * supplies the abstract methods, QtPeerCore the widget and behaviour behind them, and each
 * override below forwards to the QtPeerCore method of the same name.
 */
#pragma once

#include "QtPeerCore.h"

// A peer of interface `Interface` (ComponentPeer or one derived from it)
// whose shared part is the QtPeerCore.
template <class Interface> class QtPeer : public Interface, public QtPeerCore {
public:
    // The widget passes straight to QtPeerCore, which takes ownership of it and links it back to
    // owner when it is a NativeBridge.
    QtPeer(Component& owner, QWidget* widget) : QtPeerCore(owner, widget) {}

    // The parent must also be a QtPeerCore peer; the core's dynamic_cast to a reference throws
    // std::bad_cast otherwise.
    void attachTo(ComponentPeer& parent) override { QtPeerCore::attachTo(parent); }
    void setGeometry(Rect bounds) override { QtPeerCore::setGeometry(bounds); }
    void setVisible(bool visible) override { QtPeerCore::setVisible(visible); }
    void setEnabled(bool enabled) override { QtPeerCore::setEnabled(enabled); }
    bool isEnabled() const override { return QtPeerCore::isEnabled(); }
    void setFont(const Font& font) override { QtPeerCore::setFont(font); }
    void repaint() override { QtPeerCore::repaint(); }
    void setFocusKind(FocusKind kind) override { QtPeerCore::setFocusKind(kind); }
    void requestFocus() override { QtPeerCore::requestFocus(); }
    bool hasFocus() const override { return QtPeerCore::hasFocus(); }
    void setTabSuccessor(ComponentPeer& next) override { QtPeerCore::setTabSuccessor(next); }
    void setAccessibleName(const std::u16string& name) override {
        QtPeerCore::setAccessibleName(name);
    }
    void setAccessibleDescription(const std::u16string& description) override {
        QtPeerCore::setAccessibleDescription(description);
    }
    void announce(AccessibleChange change, const std::u16string& before) override {
        QtPeerCore::announce(change, before);
    }
    Point fromScreen(Point screen) const override { return QtPeerCore::fromScreen(screen); }
};
