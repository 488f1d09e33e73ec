/*
 * Routes notices through a replaceable shower, kept in a function-local static. When the shower is
 * empty, the backend's modal box is used. showSoon defers the notice through the backend's later
 * queue.
 */
#include "NoticeBox.h"

#include "Component.h"
#include "ToolkitBackend.h"
#include "Window.h"

#include <memory>
#include <utility>

namespace {

NoticeBox::Shower& currentShower() {
    static NoticeBox::Shower shower;
    return shower;
}

} // namespace

void NoticeBox::show(Window* owner, const Notice& notice) {
    // A copy: the shower may replace itself while it shows.
    const Shower shower = currentShower();
    if (shower) {
        shower(owner, notice);
    } else {
        ToolkitBackend::current().showNotice(owner, notice.title, notice.text, notice.detail);
    }
}

void NoticeBox::showSoon(Window* owner, const Notice& notice) {
    // The liveness token is captured as well as the pointer, so an owner destroyed before the
    // deferred call is passed on as null.
    std::weak_ptr<Component*> alive =
        owner != nullptr ? owner->liveness() : std::weak_ptr<Component*>();
    ToolkitBackend::current().later([owner, alive = std::move(alive), notice] {
        show(alive.expired() ? nullptr : owner, notice);
    });
}

NoticeBox::Shower NoticeBox::replaceShower(Shower shower) {
    // Returns the previous shower, so the caller can put it back later.
    return std::exchange(currentShower(), std::move(shower));
}
