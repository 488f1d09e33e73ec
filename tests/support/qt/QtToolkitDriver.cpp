/*
 * Carries out the test driver's requests on Qt. Each Component is turned into its widget with
 * QtPeerCore::widgetOf. Keys go through QTest straight to that widget, while mouse input goes to
 * the top-level native window, with window coordinates shifted by the window insets. Reading back
 * uses Qt's own widget state: grabs are converted to RGB32 and copied into Snapshots, and focus
 * policies are folded into FocusKind. Paint counting installs event filters on a widget tree when
 * countPaints is called.
 */
#include "QtToolkitDriver.h"

#include "Event.h"
#include "Picture.h"
#include "QtPeerCore.h"
#include "QtPicture.h"
#include "Window.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <map>

namespace {

// Each of Event's four modifier masks sets one Qt modifier and other bits are dropped, so 0 gives
// no modifiers at all.
Qt::KeyboardModifiers qtModifiers(int modifiers) {
    Qt::KeyboardModifiers m;
    if ((modifiers & Event::SHIFT_MASK) != 0) {
        m |= Qt::ShiftModifier;
    }
    if ((modifiers & Event::CTRL_MASK) != 0) {
        m |= Qt::ControlModifier;
    }
    if ((modifiers & Event::META_MASK) != 0) {
        m |= Qt::MetaModifier;
    }
    if ((modifiers & Event::ALT_MASK) != 0) {
        m |= Qt::AltModifier;
    }
    return m;
}

// Qt's key for one of our key codes; characters go as text.
Qt::Key qtKey(int key, int modifiers) {
    switch (key) {
    case Event::ENTER:
        return Qt::Key_Return;
    case Event::ESCAPE:
        return Qt::Key_Escape;
    case Event::BACK_SPACE:
        return Qt::Key_Backspace;
    case Event::TAB:
        // Shift with Tab becomes Qt's Backtab key, which is what moves focus backwards; the Shift
        // modifier is still sent with it by qtModifiers.
        return (modifiers & Event::SHIFT_MASK) != 0 ? Qt::Key_Backtab : Qt::Key_Tab;
    case Event::DELETE:
        return Qt::Key_Delete;
    case Event::HOME:
        return Qt::Key_Home;
    case Event::END:
        return Qt::Key_End;
    case Event::PGUP:
        return Qt::Key_PageUp;
    case Event::PGDN:
        return Qt::Key_PageDown;
    case Event::UP:
        return Qt::Key_Up;
    case Event::DOWN:
        return Qt::Key_Down;
    case Event::LEFT:
        return Qt::Key_Left;
    case Event::RIGHT:
        return Qt::Key_Right;
    case ' ':
        return Qt::Key_Space;
    default:
        break;
    }
    // Event::F1 and the eleven codes after it map in order onto Qt's F1 to F12; for example
    // Event::F1 + 4 gives Qt::Key_F5.
    if (key >= Event::F1 && key <= Event::F1 + 11) {
        return static_cast<Qt::Key>(Qt::Key_F1 + (key - Event::F1));
    }
    if (key >= 'a' && key <= 'z') {
        return static_cast<Qt::Key>(Qt::Key_A + (key - 'a'));
    }
    // A capital gives the same Qt key as its small letter; for example 'q' and 'Q' both give
    // Qt::Key_Q.
    if (key >= 'A' && key <= 'Z') {
        return static_cast<Qt::Key>(Qt::Key_A + (key - 'A'));
    }
    if (key >= '0' && key <= '9') {
        return static_cast<Qt::Key>(Qt::Key_0 + (key - '0'));
    }
    // Punctuation, other symbols and characters outside these ranges end up here, and sendKey then
    // sends them as text instead.
    return Qt::Key_unknown;
}

void sendKey(QWidget* target, int key, int modifiers) {
    const Qt::Key qt = qtKey(key, modifiers);
    if (qt != Qt::Key_unknown) {
        // keyClick sends a press and a release to this widget directly, whether or not it has the
        // focus.
        QTest::keyClick(target, qt, qtModifiers(modifiers));
    } else {
        // Any other character: a key press that carries it as its text.
        const QString text = QString(QChar(static_cast<char16_t>(key)));
        // The key code is narrowed to one UTF-16 unit, so only a character that fits in one unit
        // arrives intact.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text, qtModifiers(modifiers));
    }
}

Qt::MouseButton qtButton(ToolkitDriver::Button button) {
    switch (button) {
    case ToolkitDriver::Button::Middle:
        return Qt::MiddleButton;
    case ToolkitDriver::Button::Right:
        return Qt::RightButton;
    case ToolkitDriver::Button::Left:
        break;
    }
    // Left leaves the switch and gets this default, which also covers any value outside the enum.
    return Qt::LeftButton;
}

QWindow* nativeWindow(Window& window) {
    // Mouse events go to the window's QWindow, so they arrive as native input and Qt routes them
    // to the widget under the point.
    return QtPeerCore::widgetOf(window)->windowHandle();
}

// Window coordinates (insets included) on the native client area.
QPoint client(Point at) {
    // For example, with insets of left 4 and top 20, the window point (10, 30) becomes (6, 10) on
    // the client area.
    return {at.x - Window::windowInsets.left, at.y - Window::windowInsets.top};
}

Snapshot snapshotOf(const QImage& image) {
    // Converting first makes every pixel readable as a QRgb whatever format the grab came in, and
    // the alpha is then ignored.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<Color> pixels;
    pixels.reserve(static_cast<std::size_t>(rgb.width() * rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            pixels.emplace_back(qRed(p), qGreen(p), qBlue(p));
        }
    }
    return Snapshot(rgb.width(), rgb.height(), std::move(pixels));
}

// Counts the paint events of a widget and of every widget inside it.
class QtPaintCount final : public QObject, public ToolkitDriver::PaintCount {
public:
    // Only the widget and the descendants it has now are watched; widgets added later are never
    // counted.
    explicit QtPaintCount(QWidget* top) {
        top->installEventFilter(this);
        for (QWidget* w : top->findChildren<QWidget*>()) {
            w->installEventFilter(this);
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints_[watched];
        }
        // The base filter returns false, so counting never stops the paint from reaching the
        // widget.
        return QObject::eventFilter(watched, event);
    }
    int of(const Component& c) const override {
        // A widget that has not painted has no entry and reads 0, as does one outside the watched
        // tree.
        const auto it = paints_.find(QtPeerCore::widgetOf(c));
        return it == paints_.end() ? 0 : it->second;
    }
    int total() const override {
        int sum = 0;
        for (const auto& [widget, n] : paints_) {
            sum += n;
        }
        return sum;
    }
    int most() const override {
        int most = 0;
        for (const auto& [widget, n] : paints_) {
            most = std::max(most, n);
        }
        return most;
    }

private:
    std::map<QObject*, int> paints_;
};

} // namespace

void QtToolkitDriver::key(Component& target, int key, int modifiers) {
    sendKey(QtPeerCore::widgetOf(target), key, modifiers);
}

void QtToolkitDriver::type(Component& target, const std::u16string& text) {
    QTest::keyClicks(QtPeerCore::widgetOf(target), QString::fromStdU16String(text));
}

void QtToolkitDriver::keyAtFocus(Window& window, int key, int modifiers) {
    QWidget* focus = QtPeerCore::widgetOf(window)->focusWidget();
    // When no child holds the focus, the key goes to the window's own widget.
    sendKey(focus != nullptr ? focus : QtPeerCore::widgetOf(window), key, modifiers);
}

void QtToolkitDriver::mouseMove(Window& window, Point at) {
    QTest::mouseMove(nativeWindow(window), client(at));
}

void QtToolkitDriver::mousePress(Window& window, Point at, Button button, int modifiers) {
    QTest::mousePress(nativeWindow(window), qtButton(button), qtModifiers(modifiers), client(at));
}

void QtToolkitDriver::mouseRelease(Window& window, Point at, Button button, int modifiers) {
    QTest::mouseRelease(nativeWindow(window), qtButton(button), qtModifiers(modifiers),
                        client(at));
}

void QtToolkitDriver::click(Window& window, Point at, Button button) {
    QTest::mouseClick(nativeWindow(window), qtButton(button), {}, client(at));
}

void QtToolkitDriver::doubleClick(Window& window, Point at) {
    QTest::mouseDClick(nativeWindow(window), Qt::LeftButton, {}, client(at));
}

void QtToolkitDriver::closeBox(Window& window) {
    // QWidget::close sends the widget a close event, as pressing the close box does.
    QtPeerCore::widgetOf(window)->close();
}

bool QtToolkitDriver::waitShown(Window& window) {
    // QTest waits up to its default timeout and returns false when that passes first.
    return QTest::qWaitForWindowExposed(QtPeerCore::widgetOf(window));
}

bool QtToolkitDriver::waitActive(Window& window) {
    return QTest::qWaitForWindowActive(QtPeerCore::widgetOf(window));
}

void QtToolkitDriver::activate(Window& window) {
    QtPeerCore::widgetOf(window)->activateWindow();
}

bool QtToolkitDriver::isShown(const Component& c) {
    return QtPeerCore::widgetOf(c)->isVisible();
}

void QtToolkitDriver::settle() {
    // Handles only the events already queued and returns without waiting for more.
    QApplication::processEvents();
}

void QtToolkitDriver::wait(int millis) {
    QTest::qWait(millis);
}

Snapshot QtToolkitDriver::grab(const Component& c) {
    return snapshotOf(QtPeerCore::widgetOf(c)->grab().toImage());
}

Snapshot QtToolkitDriver::onScreen(const Window& window) {
    QWidget* w = QtPeerCore::widgetOf(window);
    // grabWindow copies what the screen holds for the window, whereas grab() renders the widget
    // afresh.
    return snapshotOf(w->screen()->grabWindow(w->winId()).toImage());
}

Component* QtToolkitDriver::focused(const Window& window) {
    return QtPeerCore::componentOf(QtPeerCore::widgetOf(window)->focusWidget());
}

Rect QtToolkitDriver::nativeBounds(const Component& c) {
    const QRect g = QtPeerCore::widgetOf(c)->geometry();
    // A window's screen position is dropped, so its bounds are its client area at (0, 0); a child
    // keeps its position within its parent widget.
    if (c.getParent() == nullptr) {
        return {0, 0, g.width(), g.height()};
    }
    return {g.x(), g.y(), g.width(), g.height()};
}

FocusKind QtToolkitDriver::focusKind(const Component& c) {
    // Qt's policies fold into three kinds, and NoFocus, together with any value not listed, gives
    // None.
    switch (QtPeerCore::widgetOf(c)->focusPolicy()) {
    case Qt::StrongFocus:
    case Qt::ClickFocus:
    case Qt::WheelFocus:
        return FocusKind::TabAndClick;
    case Qt::TabFocus:
        return FocusKind::Tab;
    case Qt::NoFocus:
        break;
    }
    return FocusKind::None;
}

std::u16string QtToolkitDriver::selectedText(const Component& c) {
    QWidget* w = QtPeerCore::widgetOf(c);
    // Text fields are QLineEdits and text areas QPlainTextEdits; any other widget reports an empty
    // selection.
    if (auto* line = dynamic_cast<QLineEdit*>(w)) {
        return line->selectedText().toStdU16String();
    }
    if (auto* area = dynamic_cast<QPlainTextEdit*>(w)) {
        return area->textCursor().selectedText().toStdU16String();
    }
    return {};
}

bool QtToolkitDriver::showsWholeText(const Component& c) {
    auto* area = dynamic_cast<QPlainTextEdit*>(QtPeerCore::widgetOf(c));
    if (area == nullptr) {
        // Only a text area can answer, so every other component reads as not showing its whole
        // text.
        return false;
    }
    // A copy of the area's cursor is moved, which leaves the visible cursor and the selection as
    // they were.
    QTextCursor start = area->textCursor();
    start.movePosition(QTextCursor::Start);
    QTextCursor end = start;
    end.movePosition(QTextCursor::End);
    // cursorRect is in viewport coordinates, so a first line starting at or below 0 and an end at
    // or above the viewport's height mean nothing is scrolled away or cut off.
    return area->cursorRect(start).top() >= 0 &&
           area->cursorRect(end).bottom() <= area->viewport()->height();
}

std::unique_ptr<ToolkitDriver::PaintCount> QtToolkitDriver::countPaints(const Component& top) {
    return std::make_unique<QtPaintCount>(QtPeerCore::widgetOf(top));
}

std::unique_ptr<Picture> QtToolkitDriver::picture(const Snapshot& pixels) {
    if (pixels.empty()) {
        // A null QImage stands for a picture that has no pixels.
        return std::make_unique<QtPicture>(QImage());
    }
    QImage image(pixels.width(), pixels.height(), QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const Color p = pixels.pixel(x, y);
            // qRgb makes each pixel fully opaque, matching the RGB32 format of the image.
            image.setPixel(x, y, qRgb(p.red, p.green, p.blue));
        }
    }
    return std::make_unique<QtPicture>(std::move(image));
}
