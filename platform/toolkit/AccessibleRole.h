#pragma once

// What a component is to assistive technology (a screen reader). Native
// leaves the native widget's own description in place (the text fields).
// StatusBar is a window's status line, which screen readers read on request;
// Notification is a message that they read out as it appears (Announcer).
enum class AccessibleRole {
    Native,
    Window,
    Dialog,
    Pane,
    PushButton,
    RadioButton,
    Label,
    StatusBar,
    SpinBox,
    Slider,
    ColorChooser,
    Notification,
};

// Whether a screen reader reads the component's shown text (accessibleText)
// as read-only text: labels and status lines.
constexpr bool showsText(AccessibleRole role) {
    return role == AccessibleRole::Label || role == AccessibleRole::StatusBar;
}
