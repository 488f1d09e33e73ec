#pragma once

#include "Component.h"

#include <memory>
#include <utility>
#include <vector>

// A component that holds others. The container owns its children: they are
// destroyed with it (or by remove). Children's bounds are in the container's
// coordinates, which include its insets.
class Container : public Component {
public:
    ~Container() override;

    // Adds `child` at the end and returns it.
    template <class T> T& add(std::unique_ptr<T> child) {
        T& added = *child;
        addComponent(std::unique_ptr<Component>(std::move(child)));
        return added;
    }
    // Destroys `child`.
    void remove(Component& child);
    const std::vector<std::unique_ptr<Component>>& getComponents() const { return children_; }
    // Puts the child `second` right after the child `first` in the Tab order
    // (which otherwise follows the order of adding); it holds wherever the
    // container is added later.
    void setFocusOrder(Component& first, Component& second);

    // The border kept free around the children; none by default.
    virtual Insets insets() const { return {}; }

    // Places the children; the default leaves them where they are.
    virtual void layout();
    // Runs layout() here, then validates the child containers.
    void validate();

protected:
    // A container on a plain area of its own.
    Container();
    explicit Container(std::unique_ptr<ComponentPeer> peer);

private:
    void addComponent(std::unique_ptr<Component> child);
    // Applies the Tab order set here and in the child containers again: a
    // native toolkit may forget it when the children move into another
    // window.
    void applyFocusOrder();

    std::vector<std::unique_ptr<Component>> children_;
    std::vector<std::pair<Component*, Component*>> focusOrder_;
};
