#pragma once

#include "ToolkitDriver.h"

// The driver on the Windows API backend: a user's input as the system
// delivers it (Win32Input), and what the system shows read back: window
// rectangles, GetFocus, an edit control's selection, the WM_PAINT messages
// (Win32PaintCount) and the pixels of a window's device context.
class Win32ToolkitDriver final : public ToolkitDriver {
public:
    void key(Component& target, int key, int modifiers) override;
    void type(Component& target, const std::u16string& text) override;
    void keyAtFocus(Window& window, int key, int modifiers) override;
    void mouseMove(Window& window, Point at) override;
    void mousePress(Window& window, Point at, Button button, int modifiers) override;
    void mouseRelease(Window& window, Point at, Button button, int modifiers) override;
    void click(Window& window, Point at, Button button) override;
    void doubleClick(Window& window, Point at) override;
    void closeBox(Window& window) override;
    bool waitShown(Window& window) override;
    bool waitActive(Window& window) override;
    void activate(Window& window) override;
    bool isShown(const Component& c) override;
    void settle() override;
    void wait(int millis) override;
    Snapshot grab(const Component& c) override;
    Snapshot onScreen(const Window& window) override;
    Component* focused(const Window& window) override;
    Rect nativeBounds(const Component& c) override;
    FocusKind focusKind(const Component& c) override;
    std::u16string selectedText(const Component& c) override;
    bool showsWholeText(const Component& c) override;
    std::unique_ptr<PaintCount> countPaints(const Component& top) override;
    std::unique_ptr<Picture> picture(const Snapshot& pixels) override;
};
