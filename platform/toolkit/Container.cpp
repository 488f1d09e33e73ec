/*
 * Keeps the children a container owns and the Tab-order pairs set between them, and hooks each
 * added child into the container's native area. Removing a child drops its pairs before destroying
 * it, and validate lays out from the top down.
 */
#include "Container.h"

#include "ComponentPeer.h"

#include <algorithm>

Container::Container() = default;

Container::Container(std::unique_ptr<ComponentPeer> peer) : Component(std::move(peer)) {}

Container::~Container() {
    // Children go first, while this container is still whole.
    while (!children_.empty()) {
        children_.pop_back();
    }
}

// The parent is set and the peer attached before focus policy, geometry and visibility are pushed,
// so the native widget gets them while already inside the container's area.
void Container::addComponent(std::unique_ptr<Component> child) {
    Component& c = *child;
    c.parent_ = this;
    children_.push_back(std::move(child));
    c.peer().attachTo(peer());
    c.applyFocusPolicy();
    c.applyGeometry();
    c.peer().setVisible(c.isVisible());
    if (auto* container = dynamic_cast<Container*>(&c)) {
        container->applyFocusOrder();
    }
}

void Container::setFocusOrder(Component& first, Component& second) {
    // The pair is recorded as well as applied so that applyFocusOrder can set it again later.
    focusOrder_.emplace_back(&first, &second);
    first.peer().setTabSuccessor(second.peer());
}

void Container::applyFocusOrder() {
    for (const auto& [first, second] : focusOrder_) {
        first->peer().setTabSuccessor(second->peer());
    }
    for (const auto& child : children_) {
        if (auto* container = dynamic_cast<Container*>(child.get())) {
            container->applyFocusOrder();
        }
    }
}

void Container::remove(Component& child) {
    // Pairs naming the child go first, so no pointer to it outlives it here. A child not held here
    // leaves children_ untouched.
    std::erase_if(focusOrder_,
                  [&](const auto& pair) { return pair.first == &child || pair.second == &child; });
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const auto& c) { return c.get() == &child; });
    if (it != children_.end()) {
        std::unique_ptr<Component> gone = std::move(*it);
        children_.erase(it);
        gone.reset();
    }
}

void Container::layout() {}

void Container::validate() {
    layout();
    for (const auto& child : children_) {
        if (auto* container = dynamic_cast<Container*>(child.get())) {
            container->validate();
        }
    }
}
