#pragma once

#include "WindowsHeaders.h"

// While it lives, the next message box that this thread shows over `owner`
// is moved, before it is shown, to where noticePlacement puts it: centred
// over the owner and kept on the free part of the owner's monitor. The
// system centres a message box on the screen instead, which leaves it away
// from the window it speaks of. A thread may nest them; the innermost one
// places the next box.
class NoticeCentring final {
public:
    explicit NoticeCentring(HWND owner);
    ~NoticeCentring();
    NoticeCentring(const NoticeCentring&) = delete;
    NoticeCentring& operator=(const NoticeCentring&) = delete;

private:
    static LRESULT CALLBACK onWindowEvent(int code, WPARAM wParam, LPARAM lParam);
    // Whether `box` is the message box shown over the owner.
    bool isOurBox(HWND box) const;
    void place(HWND box) const;

    HWND owner_;
    HHOOK hook_ = nullptr;
    bool placed_ = false;
    NoticeCentring* outer_;
    static thread_local NoticeCentring* current_;
};
