#pragma once

#include "ComponentPeer.h"

#include <string>

// A peer of interface `Interface` (ComponentPeer or one derived from it)
// whose shared part is a backend's `Core`: every ComponentPeer call goes to
// the core's function of the same name. The core's constructors are the
// peer's, with the access they have in the core.
template <class Interface, class Core> class ForwardingPeer : public Interface, public Core {
public:
    using Core::Core;

    void attachTo(ComponentPeer& parent) override { Core::attachTo(parent); }
    void setGeometry(Rect bounds) override { Core::setGeometry(bounds); }
    void setVisible(bool visible) override { Core::setVisible(visible); }
    void setEnabled(bool enabled) override { Core::setEnabled(enabled); }
    bool isEnabled() const override { return Core::isEnabled(); }
    void setFont(const Font& font) override { Core::setFont(font); }
    void repaint() override { Core::repaint(); }
    void setFocusKind(FocusKind kind) override { Core::setFocusKind(kind); }
    void requestFocus() override { Core::requestFocus(); }
    bool hasFocus() const override { return Core::hasFocus(); }
    void setTabSuccessor(ComponentPeer& next) override { Core::setTabSuccessor(next); }
    void setAccessibleName(const std::u16string& name) override { Core::setAccessibleName(name); }
    void setAccessibleDescription(const std::u16string& description) override {
        Core::setAccessibleDescription(description);
    }
    void announce(AccessibleChange change, const std::u16string& before) override {
        Core::announce(change, before);
    }
    Point fromScreen(Point screen) const override { return Core::fromScreen(screen); }
};
