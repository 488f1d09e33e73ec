#include "HandOver.h"

#include <utility>

HandOver::HandOver(std::uint32_t since, SelectionText text) : time(since), line(std::move(text)) {}

std::optional<HandOver> HandOver::parse(std::string input) {
    const std::size_t end = input.find('\n');
    if (end == std::string::npos || end == 0 || end > 10) {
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
    // CurrentTime (0) would let the keeper win over any newer owner.
    if (since == 0 || since > 0xFFFFFFFFU || (end > 1 && input[0] == '0')) {
        return std::nullopt;
    }
    std::optional<SelectionText> text = SelectionText::fromUtf8(input.substr(end + 1));
    if (!text) {
        return std::nullopt;
    }
    return HandOver(static_cast<std::uint32_t>(since), std::move(*text));
}
