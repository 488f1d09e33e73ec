#include "WinPlatform.h"

#include "StandInPlatform.h"

#include <atomic>

namespace {

std::atomic<WinPlatform*> installed{nullptr};

} // namespace

WinPlatform& WinPlatform::current() {
    WinPlatform* platform = installed.load();
    return platform != nullptr ? *platform : StandInPlatform::instance();
}

WinPlatform* WinPlatform::install(WinPlatform* platform) {
    return installed.exchange(platform);
}
