#pragma once

#include "Window.h"

#include <memory>
#include <string>

class EventLoop;

// A window that belongs to another. It opens at its owner's position plus 20
// right and 20 down. Showing a modal dialog runs a nested event loop: show()
// returns only after dispose(), while events keep flowing meanwhile.
class Dialog : public Window {
public:
    Dialog(Window& owner, const std::u16string& title, bool modal);
    ~Dialog() override;

    Window& getOwner() const { return owner_; }
    bool isModal() const { return modal_; }
    AccessibleRole accessibleRole() const override { return AccessibleRole::Dialog; }

    void show() override;
    void dispose() override;

    // The innermost modal dialog being shown, or null: lets a test (or a
    // watchdog) close whatever modal dialog the program has opened.
    static Dialog* activeModal();

private:
    Window& owner_;
    bool modal_;
    EventLoop* loop_ = nullptr;
    Dialog* outerModal_ = nullptr;
};
