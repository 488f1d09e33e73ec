#pragma once

#include "ForwardingPeer.h"
#include "Win32PeerCore.h"
#include "WindowPeer.h"

// A window or dialog as a top-level window of our class: a caption and a
// close box, no resizing frame; a dialog is owned by its owner's window and,
// when modal, keeps the owner disabled while it shows.
class Win32WindowPeer final : public ForwardingPeer<WindowPeer, Win32PeerCore> {
public:
    Win32WindowPeer(Component& owner, Win32PeerContext& context);
    ~Win32WindowPeer() override;

    void setTitle(const std::u16string& title) override;
    std::u16string title() const override;
    void setIcon(const Picture& picture) override;
    void makeDialog(bool modal) override;
    void place(Point topLeft, Size client) override;
    void show() override;
    void hide() override;
    Component* componentAt(Point screen) const override;
    Point pointerPosition() const override;

protected:
    LRESULT handle(UINT message, WPARAM w, LPARAM l) override;

private:
    // Gives the focus back to the component that had it, else to the first
    // Tab stop, else to the window itself.
    void restoreFocus();

    HWND ownerWindow_ = nullptr;
    bool modal_ = false;
    HICON icon_ = nullptr;
    Size client_;
};
