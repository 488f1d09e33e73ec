#pragma once

#include "Component.h"

#include <string>

// Tells a screen reader a sentence that it reads out at once, wherever the
// focus is: what a command did when the command's effect is shown away from
// the focus (the main window's status line after Enter). It takes no room
// and paints nothing. Each `say` hides it, names it with the sentence and
// shows it again: a screen reader reads a notification as it appears, and
// one that reappears is read again, also with the same sentence. Put it in
// the window's status line (a StatusBar), so that the sentence is read
// without a role name and the status bar's own reading leaves it out.
class Announcer final : public Component {
public:
    Announcer();

    void say(const std::u16string& sentence);
    // What `say` was last given (empty before the first).
    const std::u16string& lastSaid() const { return said; }

    AccessibleRole accessibleRole() const override { return AccessibleRole::Notification; }
    bool isFocusTraversable() const override { return false; }

private:
    std::u16string said;
};
