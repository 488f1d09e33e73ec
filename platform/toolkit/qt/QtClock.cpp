/*
 * Runs each scheduled callback once from a single-shot QTimer, keyed by a handle that counts up
 * from 1; the map owns every pending timer, so cancel only has to destroy it.
 */
#include "QtClock.h"

#include <QTimer>

#include <utility>

QtClock::QtClock() = default;

QtClock::~QtClock() = default;

int QtClock::schedule(int millis, std::function<void()> fire) {
    const int handle = ++last_;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(),
                     [this, handle, fire = std::move(fire)] {
                         const auto it = timers_.find(handle);
                         if (it == timers_.end()) {
                             return;
                         }
                         // The timer is inside its own signal: let Qt delete it later.
                         it->second.release()->deleteLater();
                         timers_.erase(it);
                         fire();
                     });
    // Negative delays fire on the next pass of the event loop, e.g. schedule(-5, f) starts a
    // zero-millisecond timer.
    timer->start(millis < 0 ? 0 : millis);
    timers_.emplace(handle, std::move(timer));
    return handle;
}

void QtClock::cancel(int handle) {
    timers_.erase(handle);
}
