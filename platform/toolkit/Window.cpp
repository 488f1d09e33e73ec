/*
 * Ties a top-level window to its native WindowPeer. Title, icon and geometry go to the peer, with
 * the fixed insets taken off the size, and show and dispose set the visible flag before the peer
 * shows or hides the window. The window also tracks which component is under the pointer through a
 * weak liveness handle. It sends MOUSE_EXIT and MOUSE_ENTER as that component changes, and an exit
 * on dispose or when the pointer leaves.
 */
#include "Window.h"

#include "Image.h"
#include "ToolkitBackend.h"
#include "WindowPeer.h"

#include <algorithm>

Window::Window() : Window(ToolkitBackend::current().createWindowPeer(*this)) {}

Window::Window(std::unique_ptr<WindowPeer> peer)
    : Container(std::move(peer)), windowPeer_(static_cast<WindowPeer*>(&this->peer())) {
    // A new window stays hidden until show is called.
    setVisibleFlag(false);
}

Window::~Window() = default;

Window::Window(const std::u16string& title) : Window() {
    setTitle(title);
}

void Window::setTitle(const std::u16string& title) {
    // The backend tells a screen reader of the new title (the window's name).
    windowPeer_->setTitle(title);
}

std::u16string Window::getTitle() const {
    return windowPeer_->title();
}

void Window::setIconImage(const std::shared_ptr<Image>& image) {
    if (image) {
        // A null image, or one without a picture, leaves the icon as it was.
        if (const Picture* picture = image->picture()) {
            windowPeer_->setIcon(*picture);
        }
    }
}

void Window::applyGeometry() {
    const Rect b = bounds();
    // Example: bounds of 200 x 100 give the peer a client size of 192 x 73; max keeps a too-small
    // window at 0.
    windowPeer_->place({b.x, b.y},
                       {std::max(0, b.width - windowInsets.left - windowInsets.right),
                        std::max(0, b.height - windowInsets.top - windowInsets.bottom)});
}

void Window::show() {
    validate();
    setVisibleFlag(true);
    windowPeer_->show();
}

void Window::setVisible(bool visible) {
    if (visible) {
        show();
    } else {
        dispose();
    }
}

void Window::dispose() {
    setVisibleFlag(false);
    // The visible flag is cleared first; then the component that was under the pointer gets an
    // exit at the pointer's current position.
    if (const auto before = hovered_.lock()) {
        hovered_.reset();
        sendCrossing(**before, Event::MOUSE_EXIT, windowPeer_->pointerPosition());
    }
    windowPeer_->hide();
}

void Window::sendCrossing(Component& c, int id, Point screen) {
    const Point local = c.peer().fromScreen(screen);
    const Point origin = c.clientOrigin();
    Event e;
    e.target = &c;
    e.id = id;
    // The event holds the component's local position shifted by its client origin; for a Window
    // that shift is (4, 23).
    e.x = local.x + origin.x;
    e.y = local.y + origin.y;
    c.deliverEvent(e);
}

void Window::trackPointer(Point screen) {
    Component* now = windowPeer_->componentAt(screen);
    const auto before = hovered_.lock();
    if (now == (before ? *before : nullptr)) {
        return;
    }
    // hovered_ changes before the exit is sent, so a handler that calls trackPointer again
    // compares against the new component.
    hovered_ = now != nullptr ? now->liveness() : std::weak_ptr<Component*>();
    if (before) {
        sendCrossing(**before, Event::MOUSE_EXIT, screen);
    }
    // The exit handler may have moved things; only enter what is still there.
    if (now != nullptr) {
        // When the exit handler has destroyed now, or hovered_ has moved on, the enter is skipped.
        if (const auto still = hovered_.lock(); still && *still == now) {
            sendCrossing(*now, Event::MOUSE_ENTER, screen);
        }
    }
}

void Window::pointerLeft(Point screen) {
    const auto before = hovered_.lock();
    // hovered_ is cleared before the exit goes out, so a re-entrant call sends no second exit.
    hovered_.reset();
    if (before) {
        sendCrossing(**before, Event::MOUSE_EXIT, screen);
    }
}
