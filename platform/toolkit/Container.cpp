#include "Container.h"

#include <QWidget>

#include <algorithm>

Container::Container(QWidget* widget) : Component(widget) {}

Container::~Container() {
    // Children go first, while this container is still whole.
    while (!children_.empty()) {
        children_.pop_back();
    }
}

void Container::addComponent(std::unique_ptr<Component> child) {
    Component& c = *child;
    c.parent_ = this;
    children_.push_back(std::move(child));
    c.widget()->setParent(widget());
    c.applyFocusPolicy();
    c.applyGeometry();
    c.widget()->setVisible(c.isVisible());
}

void Container::remove(Component& child) {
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
