/*
 * Writes and reads the hand-over: decimal time, a line feed, then the line. read rejects any time
 * std::to_string would not write for a nonzero 32-bit value.
 */
#include "ClipboardHandOver.h"

std::string ClipboardHandOver::write(std::uint32_t since, std::string_view utf8Line) {
    std::string input = std::to_string(since);
    input += '\n';
    input += utf8Line;
    return input;
}

std::optional<ClipboardHandOver::Parts> ClipboardHandOver::read(std::string_view input) {
    const std::size_t end = input.find('\n');
    // end counts the digits, so only one to ten are accepted.
    if (end == std::string_view::npos || end == 0 || end >= MAX_TIME_BYTES) {
        return std::nullopt;
    }
    std::uint64_t since = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = input[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        since = since * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Written as std::to_string writes it: no leading zero, and never 0.
    if (since == 0 || since > 0xFFFFFFFFU || (end > 1 && input[0] == '0')) {
        return std::nullopt;
    }
    return Parts{static_cast<std::uint32_t>(since), input.substr(end + 1)};
}
