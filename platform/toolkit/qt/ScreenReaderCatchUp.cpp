#include "ScreenReaderCatchUp.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

// The activation of `window` and the focus within it, as the bridge sends
// them when a window becomes active: the bridge tells the screen reader of
// each activation that passes through the application (the window's name
// and role), the focus is told through the accessibility layer.
void announce(QWidget* window, const ScreenReaderCatchUp::Teller& tell) {
    if (QApplication::activeWindow() != window) {
        return; // another window's own activation has been told since
    }
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus->window() == window) {
        QAccessibleEvent focused(focus, QAccessible::Focus);
        tell(&focused);
    }
}

} // namespace

ScreenReaderCatchUp::ScreenReaderCatchUp(Teller tell) : tell_(std::move(tell)) {
    QAccessible::installActivationObserver(this);
}

ScreenReaderCatchUp::~ScreenReaderCatchUp() {
    QAccessible::removeActivationObserver(this);
}

void ScreenReaderCatchUp::accessibilityActiveChanged(bool active) {
    QWidget* window = QApplication::activeWindow();
    if (!active || window == nullptr) {
        return;
    }
    // Qt tells this before the bridge has made its connection to the
    // screen reader: the event loop's next turn comes after it. A window
    // closed meanwhile takes the call with it.
    QTimer::singleShot(0, window, [this, window = QPointer<QWidget>(window)] {
        if (window != nullptr) {
            announce(window, tell_);
        }
    });
}
