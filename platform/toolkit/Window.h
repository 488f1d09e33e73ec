#pragma once

#include "Container.h"

#include <memory>
#include <string>

class Image;
class WindowPeer;

// A top-level window. Its bounds are in screen coordinates and include fixed
// insets (left 4, top 23, right 4, bottom 4) on every platform, so a child at
// window position (x, y) sits at (x - 4, y - 23) of the native client area,
// and a window of w x h has a client area of (w - 8) x (h - 27). The user
// cannot resize it. The close box sends WINDOW_DESTROY and closes nothing.
class Window : public Container {
public:
    static constexpr Insets windowInsets{23, 4, 4, 4};

    Window();
    ~Window() override;
    explicit Window(const std::u16string& title);

    Insets insets() const override { return windowInsets; }
    Window* asWindow() override { return this; }
    AccessibleRole accessibleRole() const override { return AccessibleRole::Window; }

    void setTitle(const std::u16string& title);
    std::u16string getTitle() const;
    void setIconImage(const std::shared_ptr<Image>& image);
    // Kept for the program's sake; the window is never user-resizable.
    void setResizable(bool resizable) { resizable_ = resizable; }
    bool isResizable() const { return resizable_; }

    // Validates (runs layout()) and shows the window.
    virtual void show();
    void setVisible(bool visible) override;
    // Hides the window; the program destroys the object when it likes.
    virtual void dispose();

    // Pointer tracking for enter and exit events, from any component in the
    // window; `screen` is the pointer in screen coordinates. The backend
    // calls pointerLeft when the pointer leaves the native window.
    void trackPointer(Point screen) override;
    void pointerLeft(Point screen);

    Point clientOrigin() const override { return {windowInsets.left, windowInsets.top}; }

protected:
    std::u16string ownAccessibleName() const override { return getTitle(); }
    void applyGeometry() override;
    WindowPeer& windowPeer() const { return *windowPeer_; }

private:
    explicit Window(std::unique_ptr<WindowPeer> peer);
    void sendCrossing(Component& c, int id, Point screen);

    WindowPeer* windowPeer_; // the peer, owned as the component's
    bool resizable_ = false;
    std::weak_ptr<Component*> hovered_;
};
