#include "Component.h"

#include "AccessibleComponent.h"
#include "Colors.h"
#include "Container.h"
#include "EventTranslator.h"
#include "Graphics.h"
#include "NativeBridge.h"
#include "Window.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

constexpr Color defaultBackground = Colors::lightGrey;
constexpr Color defaultForeground = Colors::black;

} // namespace

Component::Component(QWidget* widget) : widget_(widget) {
    if (auto* bridge = dynamic_cast<NativeBridge*>(widget_)) {
        bridge->owner = this;
    }
    widget_->setMouseTracking(true);
    widget_->setFocusPolicy(Qt::NoFocus);
    AccessibleComponent::install();
}

Component::~Component() {
    if (auto* bridge = dynamic_cast<NativeBridge*>(widget_)) {
        bridge->owner = nullptr;
    }
    delete widget_;
}

Component* Component::fromWidget(QWidget* w) {
    for (; w != nullptr; w = w->parentWidget()) {
        if (auto* bridge = dynamic_cast<NativeBridge*>(w);
            bridge != nullptr && bridge->owner != nullptr) {
            return bridge->owner;
        }
    }
    return nullptr;
}

Window* Component::getWindow() {
    Component* c = this;
    while (c->parent_ != nullptr) {
        c = c->parent_;
    }
    return c->asWindow();
}

void Component::notifyContainer(int id, std::u16string arg, Color color) {
    if (Container* container = getParent()) {
        Event e;
        e.target = this;
        e.id = id;
        e.arg = std::move(arg);
        e.color = color;
        container->handleEvent(e);
    }
}

void Component::reshape(int x, int y, int width, int height) {
    bounds_ = {x, y, width, height};
    applyGeometry();
}

void Component::applyGeometry() {
    Insets in;
    if (parent_ != nullptr) {
        in = parent_->insets();
    }
    widget_->setGeometry(bounds_.x - in.left, bounds_.y - in.top, std::max(0, bounds_.width),
                         std::max(0, bounds_.height));
}

bool Component::inside(int x, int y) const {
    return x >= 0 && y >= 0 && x < bounds_.width && y < bounds_.height;
}

Size Component::preferredSize() {
    return minimumSize();
}

Size Component::minimumSize() {
    return size();
}

void Component::setBackground(Color c) {
    background_ = c;
    repaint();
}

void Component::setForeground(Color c) {
    foreground_ = c;
    repaint();
}

void Component::setFont(const Font& font) {
    font_ = font;
    widget_->setFont(font.toQFont());
    repaint();
}

Color Component::getBackground() const {
    if (background_) {
        return *background_;
    }
    return parent_ != nullptr ? parent_->getBackground() : defaultBackground;
}

Color Component::getForeground() const {
    if (foreground_) {
        return *foreground_;
    }
    return parent_ != nullptr ? parent_->getForeground() : defaultForeground;
}

Font Component::getFont() const {
    if (font_) {
        return *font_;
    }
    return parent_ != nullptr ? parent_->getFont() : Font::defaultFont();
}

void Component::setVisible(bool visible) {
    visible_ = visible;
    // A widget without a parent would become a window of its own; the flag
    // is applied when the component is added.
    if (parent_ != nullptr) {
        widget_->setVisible(visible);
    }
}

void Component::setEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

bool Component::isEnabled() const {
    return widget_->isEnabled();
}

void Component::paint(Graphics& /*g*/) {}

void Component::update(Graphics& g) {
    g.setColor(getBackground());
    g.fillRect(0, 0, bounds_.width, bounds_.height);
    g.setColor(getForeground());
    paint(g);
}

void Component::repaint() {
    widget_->update();
}

void Component::imageUpdate(Image& /*image*/) {
    repaint();
}

void Component::nativePaint() {
    QPainter painter(widget_);
    const Point origin = clientOrigin();
    painter.translate(-origin.x, -origin.y);
    Graphics g(painter, getForeground(), getFont());
    update(g);
}

bool Component::handleEvent(Event& e) {
    switch (e.id) {
    case Event::MOUSE_DOWN:
        return mouseDown(e, e.x, e.y);
    case Event::MOUSE_UP:
        return mouseUp(e, e.x, e.y);
    case Event::MOUSE_MOVE:
        return mouseMove(e, e.x, e.y);
    case Event::MOUSE_DRAG:
        return mouseDrag(e, e.x, e.y);
    case Event::MOUSE_ENTER:
        return mouseEnter(e, e.x, e.y);
    case Event::MOUSE_EXIT:
        return mouseExit(e, e.x, e.y);
    case Event::KEY_PRESS:
    case Event::KEY_ACTION:
        return keyDown(e, e.key);
    case Event::KEY_RELEASE:
    case Event::KEY_ACTION_RELEASE:
        return keyUp(e, e.key);
    case Event::ACTION_EVENT:
        return action(e, e.arg);
    default:
        return false;
    }
}

bool Component::mouseDown(Event&, int, int) {
    return false;
}
bool Component::mouseUp(Event&, int, int) {
    return false;
}
bool Component::mouseMove(Event&, int, int) {
    return false;
}
bool Component::mouseDrag(Event&, int, int) {
    return false;
}
bool Component::mouseEnter(Event&, int, int) {
    return false;
}
bool Component::mouseExit(Event&, int, int) {
    return false;
}
bool Component::keyDown(Event&, int) {
    return false;
}
bool Component::keyUp(Event&, int) {
    return false;
}
bool Component::action(Event&, const std::u16string&) {
    return false;
}

bool Component::deliverEvent(Event& e) {
    for (Component* c = this; c != nullptr;) {
        // Read before the handler runs, which may remove the component.
        Container* const up = c->parent_;
        const Point at = c->location();
        if (c->handleEvent(e)) {
            return true;
        }
        // Into the container's coordinates.
        e.x += at.x;
        e.y += at.y;
        c = up;
    }
    return false;
}

bool Component::isFocusTraversable() const {
    return false;
}

void Component::requestFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}

bool Component::hasFocus() const {
    return widget_->hasFocus();
}

void Component::applyFocusPolicy() {
    Qt::FocusPolicy policy = Qt::NoFocus;
    if (isFocusTraversable()) {
        policy = focusOnClick() ? Qt::StrongFocus : Qt::TabFocus;
    }
    widget_->setFocusPolicy(policy);
}

void Component::setAccessibleName(const std::u16string& name) {
    widget_->setAccessibleName(QString::fromStdU16String(name));
}

void Component::setAccessibleDescription(const std::u16string& description) {
    widget_->setAccessibleDescription(QString::fromStdU16String(description));
}

std::u16string Component::accessibleName() const {
    const QString set = widget_->accessibleName();
    return set.isEmpty() ? ownAccessibleName() : set.toStdU16String();
}

std::u16string Component::accessibleDescription() const {
    const QString set = widget_->accessibleDescription();
    return set.isEmpty() ? ownAccessibleDescription() : set.toStdU16String();
}

void Component::accessibleNameChanged() {
    QAccessibleEvent event(widget_, QAccessible::NameChanged);
    AccessibleComponent::send(event);
}

void Component::accessibleDescriptionChanged() {
    QAccessibleEvent event(widget_, QAccessible::DescriptionChanged);
    AccessibleComponent::send(event);
}

void Component::accessibleCheckedChanged() {
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(widget_, changed);
    AccessibleComponent::send(event);
}

void Component::accessibleValueChanged() {
    if (const std::optional<AccessibleValue> value = accessibleValue()) {
        QAccessibleValueChangeEvent event(widget_, value->current);
        AccessibleComponent::send(event);
    }
}

void Component::accessibleTextChanged(const std::u16string& before) {
    QAccessibleTextUpdateEvent event(widget_, 0, QString::fromStdU16String(before),
                                     QString::fromStdU16String(accessibleText()));
    AccessibleComponent::send(event);
}

void Component::afterNativeKey(const Event& /*e*/) {}

bool Component::nativeEvent(QEvent* event, const std::function<bool(QEvent*)>& native) {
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
        if (Window* w = asWindow()) {
            // The close box only reports; the program decides what happens.
            Event e;
            e.target = this;
            e.id = Event::WINDOW_DESTROY;
            w->deliverEvent(e);
            event->ignore();
            return true;
        }
        return native(event);
    default:
        return native(event);
    }
}

bool Component::mouseEvent(QEvent* event, const std::function<bool(QEvent*)>& native) {
    auto* m = static_cast<QMouseEvent*>(event);
    const QPoint global = m->globalPosition().toPoint();
    if (Window* w = getWindow()) {
        w->trackPointer(global); // exit and enter before the move itself
    }
    Event e;
    e.target = this;
    EventTranslator::mouse(*m, clientOrigin(), e);
    const bool consumed = deliverEvent(e);
    if (!consumed && nativeMouse()) {
        native(event);
    }
    // Unconsumed events have already travelled up the containers here, so Qt
    // must not pass them to the parent widget again.
    event->accept();
    return true;
}

bool Component::keyEvent(QEvent* event, const std::function<bool(QEvent*)>& native) {
    auto* k = static_cast<QKeyEvent*>(event);
    Event e;
    e.target = this;
    EventTranslator::key(*k, e);
    if (e.id == 0) {
        return native(event);
    }
    if (deliverEvent(e)) {
        event->accept();
        return true;
    }
    native(event);
    afterNativeKey(e);
    event->accept();
    return true;
}
