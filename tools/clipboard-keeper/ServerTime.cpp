#include "ServerTime.h"

bool ServerTime::isAtOrAfter(std::uint32_t time, std::uint32_t since) {
    if (time == CURRENT) {
        return true;
    }
    // Unsigned subtraction wraps; a difference below 2^31 means "not before".
    return static_cast<std::uint32_t>(time - since) < 0x80000000U;
}
