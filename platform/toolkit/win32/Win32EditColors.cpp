/*
 * Holds an edit control's text and background colours plus a solid background brush; apply sets
 * both colours on the device context and returns that brush.
 */
#include "Win32EditColors.h"

#include "Colors.h"

Win32EditColors::Win32EditColors() : base_(Colors::white), text_(Colors::black) {
    setBase(base_);
}

Win32EditColors::~Win32EditColors() {
    DeleteObject(brush_);
}

void Win32EditColors::setBase(Color c) {
    base_ = c;
    HBRUSH made = CreateSolidBrush(RGB(c.red, c.green, c.blue));
    // On failure the old brush stays, so apply still returns one.
    if (made != nullptr) {
        if (brush_ != nullptr) {
            DeleteObject(brush_);
        }
        brush_ = made;
    }
}

void Win32EditColors::setText(Color c) {
    text_ = c;
}

LRESULT Win32EditColors::apply(HDC dc) const {
    SetTextColor(dc, RGB(text_.red, text_.green, text_.blue));
    SetBkColor(dc, RGB(base_.red, base_.green, base_.blue));
    return reinterpret_cast<LRESULT>(brush_);
}
