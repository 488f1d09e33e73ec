/*
 * Base of every toolkit component: it owns a native peer made by the current backend and forwards
 * geometry, font, visibility, focus and accessibility to it. Unset colours and font come from the
 * parent chain. Native input bubbles an Event up through the containers until a handler returns
 * true, and one module-wide pointer marks the innermost modal window.
 */
#include "Component.h"

#include "Colors.h"
#include "ComponentPeer.h"
#include "Container.h"
#include "Graphics.h"
#include "Painter.h"
#include "ToolkitBackend.h"

#include <algorithm>

namespace {

constexpr Color defaultBackground = Colors::lightGrey;
constexpr Color defaultForeground = Colors::black;

// Shared by all components; null when no modal window is up, and then every enabled component is
// pressable.
Component* innermostModal = nullptr;

} // namespace

Component::Component() : Component(ToolkitBackend::current().createPlainPeer(*this)) {}

// self_ points back at this component, so deferred work holding a weak handle to it can tell
// whether the component still exists.
Component::Component(std::unique_ptr<ComponentPeer> peer)
    : peer_(std::move(peer)), self_(std::make_shared<Component*>(this)) {}

Component::~Component() {
    // Handles to this component expire before the peer goes.
    self_.reset();
    peer_.reset();
}

// Follows parent_ links to the root; a component without a parent is its own top level.
Component& Component::topLevel() {
    Component* c = this;
    while (c->parent_ != nullptr) {
        c = c->parent_;
    }
    return *c;
}

Component* Component::modalWindow() {
    return innermostModal;
}

void Component::setModalWindow(Component* window) {
    innermostModal = window;
}

// Only a component with a container reports, and the event goes straight to that container's
// handleEvent rather than up the whole chain.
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

// Places the peer within the parent's inner area: with insets left 4 and top 20, bounds at (10,
// 30) put the widget at (6, 10). Negative sizes become 0.
void Component::applyGeometry() {
    Insets in;
    if (parent_ != nullptr) {
        in = parent_->insets();
    }
    peer_->setGeometry({bounds_.x - in.left, bounds_.y - in.top, std::max(0, bounds_.width),
                        std::max(0, bounds_.height)});
}

// The point is in the component's own coordinates; the right and bottom edges lie outside.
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
    peer_->setFont(font);
    repaint();
}

// An unset colour is inherited from the nearest ancestor that has one; at the root, light grey is
// the background and black the foreground.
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
        peer_->setVisible(visible);
    }
}

void Component::setEnabled(bool enabled) {
    peer_->setEnabled(enabled);
}

// While a modal window is up, only components inside it can be pressed, however enabled the others
// are.
bool Component::pressable() {
    return isEnabled() && (innermostModal == nullptr || &topLevel() == innermostModal);
}

// Answers at once whether the press is accepted but runs it later on the event loop; by then the
// component may be gone or blocked, so both are checked again.
bool Component::pressFromAssistiveTool() {
    if (!pressable()) {
        return false;
    }
    ToolkitBackend::current().later([alive = liveness()] {
        if (const auto self = alive.lock(); self && (*self)->pressable()) {
            (*self)->accessiblePress();
        }
    });
    return true;
}

bool Component::isEnabled() const {
    return peer_->isEnabled();
}

void Component::paint(Graphics& /*g*/) {}

// Clears the whole area with the background, then lets paint draw in the foreground colour.
void Component::update(Graphics& g) {
    g.setColor(getBackground());
    g.fillRect(0, 0, bounds_.width, bounds_.height);
    g.setColor(getForeground());
    paint(g);
}

void Component::repaint() {
    peer_->repaint();
}

void Component::imageUpdate(Image& /*image*/) {
    repaint();
}

// Shifts the painter by the client origin, so paint works in the component's own coordinates.
void Component::paintFromNative(Painter& painter) {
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

// Offers the event to each component up the chain until one returns true; a click at (5, 5) in a
// child placed at (10, 30) reaches the container as (15, 35).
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
    peer_->requestFocus();
}

bool Component::hasFocus() const {
    return peer_->hasFocus();
}

// Components that cannot take focus get none; the rest are reached by Tab, and also by a click
// when focusOnClick allows it.
void Component::applyFocusPolicy() {
    FocusKind kind = FocusKind::None;
    if (isFocusTraversable()) {
        kind = focusOnClick() ? FocusKind::TabAndClick : FocusKind::Tab;
    }
    peer_->setFocusKind(kind);
}

void Component::setAccessibleName(const std::u16string& name) {
    accessibleName_ = name;
    peer_->setAccessibleName(name);
}

void Component::setAccessibleDescription(const std::u16string& description) {
    accessibleDescription_ = description;
    peer_->setAccessibleDescription(description);
}

// A name set explicitly wins; an empty one falls back to the component's own name.
std::u16string Component::accessibleName() const {
    return accessibleName_.empty() ? ownAccessibleName() : accessibleName_;
}

std::u16string Component::accessibleDescription() const {
    return accessibleDescription_.empty() ? ownAccessibleDescription() : accessibleDescription_;
}

void Component::accessibleNameChanged() {
    peer_->announce(AccessibleChange::Name, {});
}

void Component::accessibleDescriptionChanged() {
    peer_->announce(AccessibleChange::Description, {});
}

void Component::accessibleCheckedChanged() {
    peer_->announce(AccessibleChange::Checked, {});
}

// Only components that expose a value announce a change of it.
void Component::accessibleValueChanged() {
    if (accessibleValue()) {
        peer_->announce(AccessibleChange::Value, {});
    }
}

// Announces a text change only when the shown text differs from textBefore; the value change
// follows either way.
void Component::accessibleValueChanged(const std::u16string& textBefore) {
    if (accessibleText() != textBefore) {
        accessibleTextChanged(textBefore);
    }
    accessibleValueChanged();
}

void Component::accessibleTextChanged(const std::u16string& before) {
    peer_->announce(AccessibleChange::Text, before);
}

void Component::accessibleAlert() {
    peer_->announce(AccessibleChange::Alert, {});
}

void Component::afterNativeKey(const Event& /*e*/) {}

bool Component::mouseFromNative(Event& e, Point screen) {
    topLevel().trackPointer(screen); // exit and enter before the move itself
    return deliverEvent(e);
}

bool Component::keyFromNative(Event& e) {
    return deliverEvent(e);
}

void Component::closeFromNative() {
    // The close box only reports; the program decides what happens.
    Event e;
    e.target = this;
    e.id = Event::WINDOW_DESTROY;
    deliverEvent(e);
}
