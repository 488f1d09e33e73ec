#pragma once

#include "ComponentPeer.h"

#include <string>

class Component;
class Picture;

// The native side of a top-level window or dialog.
class WindowPeer : public ComponentPeer {
public:
    virtual void setTitle(const std::u16string& title) = 0;
    virtual std::u16string title() const = 0;
    virtual void setIcon(const Picture& picture) = 0;
    // Makes the window a dialog of its owner, modal or not.
    virtual void makeDialog(bool modal) = 0;
    // Places the window with its top-left corner at `topLeft` on the screen
    // and a client area of `client`; the user cannot resize it.
    virtual void place(Point topLeft, Size client) = 0;
    // Shows the window, watches for the pointer leaving it and activates it.
    virtual void show() = 0;
    virtual void hide() = 0;
    // The component under the screen point within this window (the window
    // itself where no child is), or null when the point is outside or the
    // window is hidden.
    virtual Component* componentAt(Point screen) const = 0;
    // Where the pointer is now, on the screen.
    virtual Point pointerPosition() const = 0;
};
