#include "ChatComposer.h"

#include "ColorSlots.h"
#include "Colors.h"
#include "RvRender.h"

#include <array>

const std::u16string ChatComposer::ME = u"/me ";

namespace {

bool isTrimmed(char16_t c) {
    return c <= 32;
}

} // namespace

std::u16string ChatComposer::trimControls(std::u16string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) {
        ++begin;
    }
    while (end > begin && isTrimmed(text[end - 1])) {
        --end;
    }
    return std::u16string(text.substr(begin, end - begin));
}

bool ChatComposer::startsWithMe(std::u16string_view text) {
    return text.size() > 3 && text.starts_with(ME);
}

ChatComposer::Rendered ChatComposer::renderPrefix(const std::u16string& prefix,
                                                  std::int32_t preRendMode,
                                                  std::span<const Color> color) {
    if (color.size() < ColorSlots::COUNT) {
        return {};
    }
    const std::array<Color, 3> colors{color[ColorSlots::PREFIX], color[ColorSlots::PREFIX + 1],
                                      Colors::black};
    if (startsWithMe(prefix)) {
        RvRender::Outcome rest =
            RvRender::mainRenderCounted(prefix.substr(ME.size()), preRendMode, colors);
        return {ME + rest.text, rest.dropped};
    }
    RvRender::Outcome whole = RvRender::mainRenderCounted(prefix, preRendMode, colors);
    return {std::move(whole.text), whole.dropped};
}

ChatComposer::Rendered ChatComposer::renderSuffix(const std::u16string& postfix,
                                                  std::int32_t postRendMode,
                                                  std::span<const Color> color) {
    if (color.size() < ColorSlots::COUNT) {
        return {};
    }
    const std::array<Color, 3> colors{color[ColorSlots::SUFFIX], color[ColorSlots::SUFFIX + 1],
                                      Colors::black};
    RvRender::Outcome whole = RvRender::mainRenderCounted(postfix, postRendMode, colors);
    return {std::move(whole.text), whole.dropped};
}

std::optional<ChatComposer::Line> ChatComposer::composeLine(const std::u16string& typed,
                                                            const std::u16string& preText,
                                                            std::int32_t rendMode,
                                                            std::span<const Color> color,
                                                            const std::u16string& postText) {
    std::u16string t = trimControls(typed);
    const std::size_t n = t.size();
    if (n == 0) {
        return std::nullopt;
    }
    Line line;
    if (startsWithMe(t)) {
        line.clipboard = ME;
        t.erase(0, ME.size());
    }
    RvRender::Outcome body = RvRender::mainRenderCounted(t, rendMode, color);
    line.clipboard += preText;
    line.clipboard += body.text;
    line.clipboard += postText;
    line.dropped = body.dropped;
    // The length of the typed line, not of the result, decides whether a
    // leading "/me " is left out of the preview.
    if (n > 3 && line.clipboard.starts_with(ME)) {
        line.preview = line.clipboard.substr(ME.size());
    } else {
        line.preview = line.clipboard;
    }
    return line;
}
