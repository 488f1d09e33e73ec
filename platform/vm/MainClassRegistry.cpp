/*
 * A process-wide registry that maps UTF-16 class names to entries and holds one event loop. It
 * lives in a function-local static guarded by a single mutex. find and eventLoop return copies, so
 * callers run them outside the lock.
 */
#include "MainClassRegistry.h"

#include <map>
#include <mutex>

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::u16string, MainClassRegistry::MainEntry> entries;
    MainClassRegistry::EventLoop loop;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

void MainClassRegistry::registerMainClass(std::u16string name, MainEntry main) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Registering a name a second time replaces its earlier entry.
    r.entries[std::move(name)] = std::move(main);
}

void MainClassRegistry::setEventLoop(EventLoop loop) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.loop = std::move(loop);
}

std::optional<MainClassRegistry::MainEntry> MainClassRegistry::find(const std::u16string& name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.entries.find(name);
    if (it == r.entries.end()) {
        return std::nullopt;
    }
    // Returns a copy of the std::function, so the lock can be released before it runs.
    return it->second;
}

MainClassRegistry::EventLoop MainClassRegistry::eventLoop() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.loop;
}

void MainClassRegistry::clear() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.entries.clear();
    // An empty loop makes RunMainClass skip the event loop.
    r.loop = nullptr;
}
