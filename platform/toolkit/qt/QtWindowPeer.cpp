/*
 * Implements the Qt window peer on a top-level QWidget that starts with the toolkit's default
 * font. Pointer-leave reports come from LeaveWatch, an event filter put on the native QWindow at
 * the first show that finds one and taken off again in the destructor. Placing a window also fixes
 * its size, and componentAt answers hit tests in screen coordinates by mapping them into the
 * widget.
 */
#include "QtWindowPeer.h"

#include "NativeBridge.h"
#include "QtFonts.h"
#include "QtPicture.h"
#include "Window.h"

#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

namespace {

// Qt also reports a leave to a widget whose child the pointer enters; only
// the native window's own leave means the pointer has left the window.
class LeaveWatch final : public QObject {
public:
    explicit LeaveWatch(Window& window) : window_(window) {}

    // Returning the base filter's answer lets the leave event go on to the window; the position
    // sent is the cursor's screen position when Qt delivers the event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Leave) {
            const QPoint at = QCursor::pos();
            window_.pointerLeft({at.x(), at.y()});
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Window& window_;
};

} // namespace

QtWindowPeer::QtWindowPeer(Component& owner)
    : ForwardingPeer(owner, new BridgeWidget<QWidget>(true)) {
    widget()->setFont(toQFont(Font::defaultFont()));
    // Closing this window is then not counted toward Qt's quit-on-last-window-closed rule.
    widget()->setAttribute(Qt::WA_QuitOnClose, false);
}

QtWindowPeer::~QtWindowPeer() {
    if (leaveWatch_ && widget()->windowHandle() != nullptr) {
        widget()->windowHandle()->removeEventFilter(leaveWatch_.get());
    }
}

void QtWindowPeer::setTitle(const std::u16string& title) {
    // Qt tells a screen reader of the new title (the window's name) itself.
    widget()->setWindowTitle(QString::fromStdU16String(title));
}

std::u16string QtWindowPeer::title() const {
    return widget()->windowTitle().toStdU16String();
}

void QtWindowPeer::setIcon(const Picture& picture) {
    const QImage& frame = static_cast<const QtPicture&>(picture).frame();
    if (!frame.isNull()) {
        widget()->setWindowIcon(QIcon(QPixmap::fromImage(frame)));
    }
}

void QtWindowPeer::makeDialog(bool modal) {
    widget()->setWindowFlag(Qt::Dialog, true);
    if (modal) {
        widget()->setWindowModality(Qt::ApplicationModal);
    }
}

void QtWindowPeer::place(Point topLeft, Size client) {
    widget()->move(topLeft.x, topLeft.y);
    widget()->setFixedSize(client.width, client.height);
}

void QtWindowPeer::show() {
    widget()->show();
    // The QWindow may not exist before the widget is shown, so the watch is installed here, only
    // once, and only for an owner that is a Window.
    if (!leaveWatch_ && widget()->windowHandle() != nullptr) {
        if (Window* window = owner().asWindow()) {
            leaveWatch_ = std::make_unique<LeaveWatch>(*window);
            widget()->windowHandle()->installEventFilter(leaveWatch_.get());
        }
    }
    widget()->activateWindow();
}

void QtWindowPeer::hide() {
    widget()->hide();
}

Component* QtWindowPeer::componentAt(Point screen) const {
    QWidget* top = widget();
    const QPoint p = top->mapFromGlobal(QPoint(screen.x, screen.y));
    // A hidden window, or a point outside its client area, hits nothing; otherwise the deepest
    // child under the point wins, else the window itself.
    if (!top->isVisible() || !top->rect().contains(p)) {
        return nullptr;
    }
    QWidget* under = top->childAt(p);
    return componentOf(under != nullptr ? under : top);
}

Point QtWindowPeer::pointerPosition() const {
    const QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}
