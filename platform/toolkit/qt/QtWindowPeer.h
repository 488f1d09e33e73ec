#pragma once

#include "ForwardingPeer.h"
#include "QtPeerCore.h"
#include "WindowPeer.h"

#include <memory>

class QObject;

// A window or dialog as a top-level QWidget.
class QtWindowPeer final : public ForwardingPeer<WindowPeer, QtPeerCore> {
public:
    explicit QtWindowPeer(Component& owner);
    ~QtWindowPeer() override;

    void setTitle(const std::u16string& title) override;
    std::u16string title() const override;
    void setIcon(const Picture& picture) override;
    void makeDialog(bool modal) override;
    void place(Point topLeft, Size client) override;
    void show() override;
    void hide() override;
    Component* componentAt(Point screen) const override;
    Point pointerPosition() const override;

private:
    // Watches the native window for the pointer leaving it.
    std::unique_ptr<QObject> leaveWatch_;
};
