#pragma once

#include "WindowsHeaders.h"

#include <initializer_list>

// A user's input as the system delivers it, and the turns of the message
// loop that handle it: a key as the key messages that the system posts to
// the window that has the keyboard (the modifier keys held in the thread's
// keyboard state meanwhile, the character made by the loop's
// TranslateMessage), the pointer and its buttons through SendInput, so that
// the system hit-tests, captures and activates as for a user's hand.
class Win32Input final {
public:
    Win32Input() = delete;

    // Handles every message that waits, as the program's message loop does.
    static void pump();
    // A key (a character, or one of Event's key codes) pressed and released
    // while `target` has the keyboard, with Event's modifier masks held.
    static void key(HWND target, int key, int modifiers);
    // The pointer moved to a point of the screen, with the button events of
    // `buttons` (MOUSEEVENTF_*DOWN, *UP) there in order; none: a move alone.
    static void pointer(POINT screen, std::initializer_list<DWORD> buttons = {});
    // The modifier keys of `modifiers` (Event's masks) going down, or up,
    // for the pointer's messages to carry them.
    static void modifiers(int modifiers, bool down);
};
