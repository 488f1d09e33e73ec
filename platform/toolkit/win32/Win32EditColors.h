#pragma once

#include "Color.h"

#include "WindowsHeaders.h"

// The colours of an edit control (behind and of its text) and the brush its
// parent hands out for them; shared by the text field and the text area.
class Win32EditColors final {
public:
    Win32EditColors();
    Win32EditColors(const Win32EditColors&) = delete;
    Win32EditColors& operator=(const Win32EditColors&) = delete;
    ~Win32EditColors();

    void setBase(Color c);
    void setText(Color c);
    // Sets the device context's colours; returns the background brush.
    LRESULT apply(HDC dc) const;

private:
    Color base_;
    Color text_;
    HBRUSH brush_ = nullptr;
};
