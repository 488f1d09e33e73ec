#pragma once

#include "ToolkitDriver.h"

// The driver on the Windows API backend. Input arrives as a user's does:
// keys as the key messages that the system posts to the window that has
// them (the modifier keys held in the thread's keyboard state, the
// characters made by the message loop's TranslateMessage), the pointer and
// its buttons through SendInput, so the system hit-tests, captures and
// activates. What it reads back is the system's: window rectangles,
// GetFocus, an edit control's selection, WM_PAINT messages counted through
// window subclasses, and the pixels of a window's device context.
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
