#include "Clock.h"

#include <QTimer>

#include <map>
#include <memory>
#include <utility>

namespace {

// Qt's single-shot timers on the event loop.
class RealClock final : public Clock {
public:
    int schedule(int millis, std::function<void()> fire) override {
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
        timer->start(millis < 0 ? 0 : millis);
        timers_.emplace(handle, std::move(timer));
        return handle;
    }

    void cancel(int handle) override { timers_.erase(handle); }

private:
    int last_ = 0;
    std::map<int, std::unique_ptr<QTimer>> timers_;
};

Clock* installed = nullptr;

} // namespace

Clock& Clock::current() {
    if (installed != nullptr) {
        return *installed;
    }
    static RealClock real;
    return real;
}

void Clock::install(Clock* clock) {
    installed = clock;
}
