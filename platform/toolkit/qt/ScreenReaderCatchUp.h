#pragma once

#include <QAccessible>

#include <functional>

// Tells a screen reader that comes late about the window it missed. Qt's
// accessibility bridge starts from the event loop, after the first window
// has been shown, once the desktop has answered that a screen reader runs;
// what happened before it started is never sent. On a busy machine the
// window manager's activation often comes first, and the screen reader then
// says nothing of the window, or of a notice shown at the start. When the
// bridge starts while a window is already active, this sends that
// window's activation and its focus once the bridge is ready, as the
// window's own activation would have. A window that becomes active later
// is told by the bridge itself, and nothing is sent twice.
class ScreenReaderCatchUp final : public QAccessible::ActivationObserver {
public:
    // Where the focus event goes: Qt's accessibility layer, or a test's
    // recorder.
    using Teller = std::function<void(QAccessibleEvent*)>;

    explicit ScreenReaderCatchUp(Teller tell = QAccessible::updateAccessibility);
    ~ScreenReaderCatchUp() override;
    ScreenReaderCatchUp(const ScreenReaderCatchUp&) = delete;
    ScreenReaderCatchUp& operator=(const ScreenReaderCatchUp&) = delete;

    void accessibilityActiveChanged(bool active) override;

private:
    Teller tell_;
};
