/*
 * Turns Qt key and mouse events into the toolkit's event records by way of KeyInput and
 * MouseInput. Small helpers map Qt's modifier flags, key codes and mouse buttons to the toolkit's
 * own terms first.
 */
#include "EventTranslator.h"

#include "HeldModifiers.h"
#include "KeyInput.h"
#include "MouseInput.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

HeldModifiers held(Qt::KeyboardModifiers m) {
    // The flags go in the order shift, control, alt, meta, as HeldModifiers takes them.
    return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
            m.testFlag(Qt::AltModifier), m.testFlag(Qt::MetaModifier)};
}

// Return and Enter both give Enter, and Tab and Backtab both give Tab; any key not listed gives
// None.
KeyInput::Named named(int key) {
    using Named = KeyInput::Named;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Named::Enter;
    case Qt::Key_Escape:
        return Named::Escape;
    case Qt::Key_Backspace:
        return Named::BackSpace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Named::Tab;
    case Qt::Key_Delete:
        return Named::Delete;
    case Qt::Key_Home:
        return Named::Home;
    case Qt::Key_End:
        return Named::End;
    case Qt::Key_PageUp:
        return Named::PageUp;
    case Qt::Key_PageDown:
        return Named::PageDown;
    case Qt::Key_Up:
        return Named::Up;
    case Qt::Key_Down:
        return Named::Down;
    case Qt::Key_Left:
        return Named::Left;
    case Qt::Key_Right:
        return Named::Right;
    default:
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
            // F1 to F12 become function numbers 1 to 12: F3 gives Qt::Key_F3 - Qt::Key_F1 + 1 = 3.
            return KeyInput::function(key - Qt::Key_F1 + 1);
        }
        return Named::None;
    }
}

MouseInput::Buttons buttons(Qt::MouseButtons b) {
    const Qt::MouseButtons known = Qt::LeftButton | Qt::MiddleButton | Qt::RightButton;
    // Any button other than left, middle or right sets the fourth flag, so a side button still
    // counts as held.
    return {b.testFlag(Qt::LeftButton), b.testFlag(Qt::MiddleButton), b.testFlag(Qt::RightButton),
            (b & ~known) != Qt::MouseButtons()};
}

} // namespace

Event EventTranslator::key(const QKeyEvent& k) {
    const QString text = k.text();
    // Only the first UTF-16 unit of the text is passed, and '\0' when there is none; any type
    // other than KeyPress counts as a release.
    return KeyInput::event(named(k.key()), text.isEmpty() ? u'\0' : text.at(0).unicode(),
                           k.type() == QEvent::KeyPress, held(k.modifiers()).bits());
}

Event EventTranslator::mouse(const QMouseEvent& m, Point origin) {
    const QPoint local = m.position().toPoint();
    // Move stays for every event type not listed below.
    MouseInput::Kind kind = MouseInput::Kind::Move;
    switch (m.type()) {
    case QEvent::MouseButtonPress:
        kind = MouseInput::Kind::Press;
        break;
    case QEvent::MouseButtonDblClick:
        kind = MouseInput::Kind::DoubleClick;
        break;
    case QEvent::MouseButtonRelease:
        kind = MouseInput::Kind::Release;
        break;
    default:
        break;
    }
    // A press or release names its button; a move, the buttons held.
    const Qt::MouseButtons which = kind == MouseInput::Kind::Move ? m.buttons() : m.button();
    return MouseInput::event(kind, buttons(which), {local.x(), local.y()}, origin,
                             held(m.modifiers()));
}
