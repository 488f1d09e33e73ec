#pragma once

// What a component is to assistive technology (a screen reader). Native
// leaves the native widget's own description in place (the text fields).
enum class AccessibleRole {
    Native,
    Window,
    Dialog,
    Pane,
    PushButton,
    RadioButton,
    Label,
    SpinBox,
    Slider,
    ColorChooser,
};
