#pragma once

#include "Clock.h"

#include <map>
#include <memory>

class QTimer;

// The real clock: Qt's single-shot timers on the event loop.
class QtClock final : public Clock {
public:
    QtClock();
    ~QtClock() override;

    int schedule(int millis, std::function<void()> fire) override;
    void cancel(int handle) override;

private:
    int last_ = 0;
    std::map<int, std::unique_ptr<QTimer>> timers_;
};
