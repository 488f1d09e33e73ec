#include "EventTranslator.h"

#include <QKeyEvent>
#include <QMouseEvent>

int EventTranslator::modifiers(Qt::KeyboardModifiers m) {
    int result = 0;
    if (m & Qt::ShiftModifier) {
        result |= Event::SHIFT_MASK;
    }
    if (m & Qt::ControlModifier) {
        result |= Event::CTRL_MASK;
    }
    if (m & Qt::MetaModifier) {
        result |= Event::META_MASK;
    }
    if (m & Qt::AltModifier) {
        result |= Event::ALT_MASK;
    }
    return result;
}

void EventTranslator::key(const QKeyEvent& k, Event& e) {
    e.modifiers = modifiers(k.modifiers());
    const bool press = k.type() == QEvent::KeyPress;
    int code = 0;
    bool isAction = false;
    switch (k.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        code = Event::ENTER;
        break;
    case Qt::Key_Escape:
        code = Event::ESCAPE;
        break;
    case Qt::Key_Backspace:
        code = Event::BACK_SPACE;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        code = Event::TAB;
        break;
    case Qt::Key_Delete:
        code = Event::DELETE;
        break;
    case Qt::Key_Home:
        code = Event::HOME;
        isAction = true;
        break;
    case Qt::Key_End:
        code = Event::END;
        isAction = true;
        break;
    case Qt::Key_PageUp:
        code = Event::PGUP;
        isAction = true;
        break;
    case Qt::Key_PageDown:
        code = Event::PGDN;
        isAction = true;
        break;
    case Qt::Key_Up:
        code = Event::UP;
        isAction = true;
        break;
    case Qt::Key_Down:
        code = Event::DOWN;
        isAction = true;
        break;
    case Qt::Key_Left:
        code = Event::LEFT;
        isAction = true;
        break;
    case Qt::Key_Right:
        code = Event::RIGHT;
        isAction = true;
        break;
    default:
        if (k.key() >= Qt::Key_F1 && k.key() <= Qt::Key_F12) {
            code = Event::F1 + (k.key() - Qt::Key_F1);
            isAction = true;
        } else if (!k.text().isEmpty()) {
            code = k.text().at(0).unicode();
        }
        break;
    }
    if (code == 0) {
        e.id = 0;
        return;
    }
    e.key = code;
    if (isAction) {
        e.id = press ? Event::KEY_ACTION : Event::KEY_ACTION_RELEASE;
    } else {
        e.id = press ? Event::KEY_PRESS : Event::KEY_RELEASE;
    }
}

void EventTranslator::mouse(const QMouseEvent& m, Point origin, Event& e) {
    const QPoint local = m.position().toPoint();
    e.x = local.x() + origin.x;
    e.y = local.y() + origin.y;
    e.modifiers = modifiers(m.modifiers());
    const Qt::MouseButtons which = m.type() == QEvent::MouseMove ? m.buttons() : m.button();
    if (which & Qt::RightButton) {
        e.modifiers |= Event::META_MASK;
    } else if (which & Qt::MiddleButton) {
        e.modifiers |= Event::ALT_MASK;
    }
    switch (m.type()) {
    case QEvent::MouseButtonPress:
        e.id = Event::MOUSE_DOWN;
        e.clickCount = 1;
        break;
    case QEvent::MouseButtonDblClick:
        e.id = Event::MOUSE_DOWN;
        e.clickCount = 2;
        break;
    case QEvent::MouseButtonRelease:
        e.id = Event::MOUSE_UP;
        e.clickCount = 1;
        break;
    default:
        e.id = m.buttons() != Qt::NoButton ? Event::MOUSE_DRAG : Event::MOUSE_MOVE;
        break;
    }
}
