#pragma once

// The modifier keys held down with an input event, as a backend reads them
// from its system, and the event's modifier bits for them.
struct HeldModifiers final {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false; // the system's own key (Windows, Super)

    // Event::SHIFT_MASK, CTRL_MASK, ALT_MASK and META_MASK for the keys held.
    int bits() const;
    // The bits of a typed character on a system that reports the key for a
    // keyboard's third level (AltGr) as Control and Alt together: such a
    // character carries neither.
    int typingBits() const;
};
