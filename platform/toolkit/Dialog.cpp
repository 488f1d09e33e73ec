/*
 * A dialog opens at its owner's position. When it is modal, show() blocks in a nested loop that
 * dispose() or destruction ends, and the dialog is the modal window meanwhile. The outer modal
 * window is restored afterwards.
 */
#include "Dialog.h"

#include "EventLoop.h"
#include "ToolkitBackend.h"
#include "WindowPeer.h"

Dialog::Dialog(Window& owner, const std::u16string& title, bool modal)
    : Window(title), owner_(owner), modal_(modal) {
    windowPeer().makeDialog(modal_);
    const Point at = owner.location();
    reshape(at.x + 20, at.y + 20, width(), height());
}

Dialog::~Dialog() {
    if (loop_ != nullptr) {
        loop_->quit();
    }
}

Dialog* Dialog::activeModal() {
    // Only a dialog ever becomes the modal window.
    return static_cast<Dialog*>(modalWindow());
}

void Dialog::show() {
    Window::show();
    // A non-null loop_ means a show() is already running, so a second call returns at once.
    if (!modal_ || loop_ != nullptr) {
        return;
    }
    const std::unique_ptr<EventLoop> loop = ToolkitBackend::current().createEventLoop();
    loop_ = loop.get();
    outerModal_ = activeModal();
    setModalWindow(this);
    loop->run();
    setModalWindow(outerModal_);
    loop_ = nullptr;
}

void Dialog::dispose() {
    Window::dispose();
    if (loop_ != nullptr) {
        loop_->quit();
    }
}
