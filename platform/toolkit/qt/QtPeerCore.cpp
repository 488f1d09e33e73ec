/*
 * Connects a Component to its Qt widget both ways: the constructor writes the peer and owner into
 * the widget's NativeBridge, the widget hands events and paints back through bridgeEvent and
 * bridgePaint, and the setters act on the widget directly. Input goes to the component first and
 * reaches Qt's own handling only when the component leaves it.
 */
#include "QtPeerCore.h"

#include "AccessibleComponent.h"
#include "Component.h"
#include "EventTranslator.h"
#include "NativeBridge.h"
#include "QtFonts.h"
#include "QtPainter.h"
#include "Window.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <optional>

QtPeerCore::QtPeerCore(Component& owner, QWidget* widget) : owner_(owner), widget_(widget) {
    if (auto* bridge = dynamic_cast<NativeBridge*>(widget_)) {
        bridge->peer = this;
        bridge->owner = &owner_;
    }
    // Mouse tracking delivers moves with no button held, and NoFocus is the start until
    // setFocusKind chooses otherwise.
    widget_->setMouseTracking(true);
    widget_->setFocusPolicy(Qt::NoFocus);
    AccessibleComponent::install();
}

QtPeerCore::~QtPeerCore() {
    if (auto* bridge = dynamic_cast<NativeBridge*>(widget_)) {
        bridge->peer = nullptr;
        bridge->owner = nullptr;
    }
    // The bridge links are cleared first so the widget, while being deleted, points to neither
    // peer nor owner; deleting it also deletes the Qt children attached beneath it.
    delete widget_;
}

QWidget* QtPeerCore::widgetOf(const Component& c) {
    // A component whose peer is not a QtPeerCore fails the cast and gives null.
    auto* core = dynamic_cast<QtPeerCore*>(&c.peer());
    return core != nullptr ? core->widget() : nullptr;
}

Component* QtPeerCore::componentOf(QWidget* w) {
    // Walks up the parents so a native child inside a component's widget, such as an editor's
    // viewport, still finds the nearest component.
    for (; w != nullptr; w = w->parentWidget()) {
        if (auto* bridge = dynamic_cast<NativeBridge*>(w);
            bridge != nullptr && bridge->owner != nullptr) {
            return bridge->owner;
        }
    }
    return nullptr;
}

bool bridgeEvent(QtPeerCore& peer, QEvent* e, const std::function<bool(QEvent*)>& native) {
    return peer.event(e, native);
}

void bridgePaint(QtPeerCore& peer) {
    peer.paint();
}

void QtPeerCore::paint() {
    QPainter painter(widget_);
    QtPainter through(painter);
    owner_.paintFromNative(through);
}

bool QtPeerCore::event(QEvent* event, const std::function<bool(QEvent*)>& native) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return mouseEvent(event, native);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyEvent(event, native);
    case QEvent::Close:
        // Closing a window is left to the component: Qt's close is ignored, so the window stays
        // open unless closeFromNative closes it.
        if (owner_.asWindow() != nullptr) {
            owner_.closeFromNative();
            event->ignore();
            return true;
        }
        return native(event);
    default:
        return native(event);
    }
}

bool QtPeerCore::mouseEvent(QEvent* event, const std::function<bool(QEvent*)>& native) {
    auto* m = static_cast<QMouseEvent*>(event);
    const QPoint global = m->globalPosition().toPoint();
    // The event's position is made relative to the component's client origin, while the screen
    // point goes along separately.
    Event e = EventTranslator::mouse(*m, owner_.clientOrigin());
    e.target = &owner_;
    const bool consumed = owner_.mouseFromNative(e, {global.x(), global.y()});
    // An unconsumed event reaches Qt's own handling only when the component asks for native mouse
    // behaviour.
    if (!consumed && owner_.nativeMouse()) {
        native(event);
    }
    // Unconsumed events have already travelled up the containers here, so Qt
    // must not pass them to the parent widget again.
    event->accept();
    return true;
}

bool QtPeerCore::keyEvent(QEvent* event, const std::function<bool(QEvent*)>& native) {
    auto* k = static_cast<QKeyEvent*>(event);
    Event e = EventTranslator::key(*k);
    // An id of 0 marks a key the translator does not map, which Qt handles alone.
    if (e.id == 0) {
        return native(event);
    }
    e.target = &owner_;
    // A key the component consumes never reaches Qt; otherwise Qt handles it first and
    // keyAfterNative runs after that.
    if (owner_.keyFromNative(e)) {
        event->accept();
        return true;
    }
    native(event);
    owner_.keyAfterNative(e);
    event->accept();
    return true;
}

void QtPeerCore::attachTo(ComponentPeer& parent) {
    // Reparenting to the parent's widget places this widget inside it, so later geometry is
    // relative to that parent.
    widget_->setParent(dynamic_cast<QtPeerCore&>(parent).widget());
}

void QtPeerCore::setGeometry(Rect bounds) {
    widget_->setGeometry(bounds.x, bounds.y, bounds.width, bounds.height);
}

void QtPeerCore::setVisible(bool visible) {
    widget_->setVisible(visible);
}

void QtPeerCore::setEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

bool QtPeerCore::isEnabled() const {
    return widget_->isEnabled();
}

void QtPeerCore::setFont(const Font& font) {
    widget_->setFont(toQFont(font));
}

void QtPeerCore::repaint() {
    widget_->update();
}

void QtPeerCore::setFocusKind(FocusKind kind) {
    Qt::FocusPolicy policy = Qt::NoFocus;
    if (kind == FocusKind::TabAndClick) {
        policy = Qt::StrongFocus;
    } else if (kind == FocusKind::Tab) {
        policy = Qt::TabFocus;
    }
    widget_->setFocusPolicy(policy);
}

void QtPeerCore::requestFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}

bool QtPeerCore::hasFocus() const {
    return widget_->hasFocus();
}

void QtPeerCore::setTabSuccessor(ComponentPeer& next) {
    QWidget::setTabOrder(widget_, dynamic_cast<QtPeerCore&>(next).widget());
}

void QtPeerCore::setAccessibleName(const std::u16string& name) {
    widget_->setAccessibleName(QString::fromStdU16String(name));
}

void QtPeerCore::setAccessibleDescription(const std::u16string& description) {
    widget_->setAccessibleDescription(QString::fromStdU16String(description));
}

void QtPeerCore::announce(AccessibleChange change, const std::u16string& before) {
    switch (change) {
    case AccessibleChange::Name: {
        QAccessibleEvent event(widget_, QAccessible::NameChanged);
        AccessibleComponent::send(event);
        break;
    }
    case AccessibleChange::Description: {
        QAccessibleEvent event(widget_, QAccessible::DescriptionChanged);
        AccessibleComponent::send(event);
        break;
    }
    case AccessibleChange::Checked: {
        // Only the checked flag is marked as changed; the event carries which state changed, not
        // its new value.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(widget_, changed);
        AccessibleComponent::send(event);
        break;
    }
    case AccessibleChange::Value:
        if (const std::optional<Component::AccessibleValue> value = owner_.accessibleValue()) {
            QAccessibleValueChangeEvent event(widget_, value->current);
            AccessibleComponent::send(event);
        }
        break;
    case AccessibleChange::Text: {
        // Reports the whole text replaced from position 0: `before` as the old text against the
        // component's current text.
        QAccessibleTextUpdateEvent event(widget_, 0, QString::fromStdU16String(before),
                                         QString::fromStdU16String(owner_.accessibleText()));
        AccessibleComponent::send(event);
        break;
    }
    case AccessibleChange::Alert:
        // Qt's AT-SPI bridge passes no alert on; the widget's showing,
        // which the component has just asked for, is what orca reads.
        break;
    }
}

Point QtPeerCore::fromScreen(Point screen) const {
    // Maps a screen point into this widget's coordinates, e.g. screen (300, 200) on a widget whose
    // top-left sits at (250, 150) gives (50, 50).
    const QPoint local = widget_->mapFromGlobal(QPoint(screen.x, screen.y));
    return {local.x(), local.y()};
}
