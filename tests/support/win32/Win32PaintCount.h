#pragma once

#include "ToolkitDriver.h"

#include "WindowsHeaders.h"

#include <map>

// Counts the WM_PAINT messages of a window and of every window inside it
// when the count starts, through a subclass of each, removed again when the
// count goes.
class Win32PaintCount final : public ToolkitDriver::PaintCount {
public:
    explicit Win32PaintCount(HWND top);
    ~Win32PaintCount() override;

    int of(const Component& c) const override;
    int total() const override;
    int most() const override;

private:
    static BOOL CALLBACK watchChild(HWND child, LPARAM self);
    static LRESULT CALLBACK counting(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                     DWORD_PTR self);
    void watch(HWND window);

    std::map<HWND, int> paints_;
};
