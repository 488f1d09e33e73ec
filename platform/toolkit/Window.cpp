#include "Window.h"

#include "Image.h"
#include "NativeBridge.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <QEvent>
#include <QWindow>

#include <algorithm>

namespace {

// Qt also reports a leave to a widget whose child the pointer enters; only
// the native window's own leave means the pointer has left the window.
class LeaveWatch final : public QObject {
public:
    explicit LeaveWatch(Window& window) : window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Leave) {
            window_.pointerLeft();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Window& window_;
};

} // namespace

Window::Window() : Container(new BridgeWidget<QWidget>(true)) {
    setVisibleFlag(false);
    widget()->setFont(Font::defaultFont().toQFont());
    widget()->setAttribute(Qt::WA_QuitOnClose, false);
}

Window::~Window() {
    if (leaveWatch_ && widget()->windowHandle() != nullptr) {
        widget()->windowHandle()->removeEventFilter(leaveWatch_.get());
    }
}

Window::Window(const std::u16string& title) : Window() {
    setTitle(title);
}

void Window::setTitle(const std::u16string& title) {
    // Qt tells a screen reader of the new title (the window's name) itself.
    widget()->setWindowTitle(QString::fromStdU16String(title));
}

std::u16string Window::getTitle() const {
    return widget()->windowTitle().toStdU16String();
}

void Window::setIconImage(const std::shared_ptr<Image>& image) {
    if (image && !image->currentFrame().isNull()) {
        widget()->setWindowIcon(QIcon(QPixmap::fromImage(image->currentFrame())));
    }
}

void Window::applyGeometry() {
    const Rect b = bounds();
    widget()->move(b.x, b.y);
    widget()->setFixedSize(std::max(0, b.width - windowInsets.left - windowInsets.right),
                           std::max(0, b.height - windowInsets.top - windowInsets.bottom));
}

void Window::show() {
    validate();
    setVisibleFlag(true);
    widget()->show();
    if (!leaveWatch_ && widget()->windowHandle() != nullptr) {
        leaveWatch_ = std::make_unique<LeaveWatch>(*this);
        widget()->windowHandle()->installEventFilter(leaveWatch_.get());
    }
    widget()->activateWindow();
}

void Window::setVisible(bool visible) {
    if (visible) {
        show();
    } else {
        dispose();
    }
}

void Window::dispose() {
    setVisibleFlag(false);
    pointerLeft();
    widget()->hide();
}

void Window::sendCrossing(Component& c, int id, const QPoint& global) {
    const QPoint local = c.widget()->mapFromGlobal(global);
    Event e;
    e.target = &c;
    e.id = id;
    const Point origin = &c == this ? clientOrigin() : Point{};
    e.x = local.x() + origin.x;
    e.y = local.y() + origin.y;
    c.deliverEvent(e);
}

void Window::trackPointer(const QPoint& global) {
    QWidget* top = widget();
    const QPoint p = top->mapFromGlobal(global);
    Component* now = nullptr;
    if (top->isVisible() && top->rect().contains(p)) {
        QWidget* under = top->childAt(p);
        now = Component::fromWidget(under != nullptr ? under : top);
    }
    Component* before = hovered_ ? Component::fromWidget(hovered_) : nullptr;
    if (now == before) {
        return;
    }
    hovered_ = now != nullptr ? now->widget() : nullptr;
    if (before != nullptr) {
        sendCrossing(*before, Event::MOUSE_EXIT, global);
    }
    // The exit handler may have moved things; only enter what is still there.
    if (now != nullptr && hovered_ == now->widget()) {
        sendCrossing(*now, Event::MOUSE_ENTER, global);
    }
}

void Window::pointerLeft() {
    if (!hovered_) {
        return;
    }
    Component* before = Component::fromWidget(hovered_);
    hovered_ = nullptr;
    if (before != nullptr) {
        sendCrossing(*before, Event::MOUSE_EXIT, QCursor::pos());
    }
}
