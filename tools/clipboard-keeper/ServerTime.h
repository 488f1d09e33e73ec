#pragma once

#include <cstdint>

// The X server's clock: milliseconds in 32 bits, so it wraps to zero every
// 49.7 days of server uptime. Two times compare by their difference modulo
// 2^32: the later one is less than half the clock's range ahead. Pure, so it
// tests without a display.
class ServerTime final {
public:
    ServerTime() = delete;

    // CurrentTime: a request that names no time means "now".
    static constexpr std::uint32_t CURRENT = 0;

    // Whether a request made at `time` comes at or after `since` (the time
    // the selection was taken): true for CURRENT and for any time less than
    // half the clock ahead of `since`, across the wrap too.
    static bool isAtOrAfter(std::uint32_t time, std::uint32_t since);
};
