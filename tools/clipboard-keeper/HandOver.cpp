/*
 * Builds a hand-over in two checks: ClipboardHandOver splits the input into time and line, then
 * SelectionText must accept the line; failing either yields nothing.
 */
#include "HandOver.h"

#include <string>
#include <utility>

HandOver::HandOver(std::uint32_t since, SelectionText text) : time(since), line(std::move(text)) {}

std::optional<HandOver> HandOver::parse(std::string_view input) {
    const std::optional<ClipboardHandOver::Parts> parts = ClipboardHandOver::read(input);
    if (!parts) {
        return std::nullopt;
    }
    std::optional<SelectionText> text = SelectionText::fromUtf8(std::string(parts->line));
    if (!text) {
        return std::nullopt;
    }
    return HandOver(parts->since, std::move(*text));
}
