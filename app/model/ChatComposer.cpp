/*
 * Composes chat lines. renderPrefix and renderSuffix both go through renderAffix, which picks two
 * colour slots and renders the affix once for a state. composeTo writes a whole line into a
 * caller's buffer: the uncoloured "/me " and the prefix, then the rendered body, then the suffix.
 * composeLine sizes a buffer with composeRoom, lets composeTo fill it, cuts it to what was written
 * and derives the preview from the result.
 */
#include "ChatComposer.h"

#include "ColorSlots.h"
#include "Colors.h"

#include <algorithm>
#include <array>
#include <limits>

const std::u16string ChatComposer::ME = u"/me ";

namespace {

// Drop counts from RvRender are 64-bit but the results hold 32 bits. A count of 3,000,000,000
// becomes 2,147,483,647 rather than wrapping.
std::int32_t clampedCount(std::int64_t dropped) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(dropped, std::numeric_limits<std::int32_t>::max()));
}

// A prefix or suffix rendered with colours `first` and `first + 1` of the
// seven, then black; `keepsMe` leaves a leading "/me " uncoloured in front.
ChatComposer::Rendered renderAffix(const std::u16string& text, std::int32_t rendMode,
                                   std::span<const Color> color, std::size_t first, bool keepsMe,
                                   const RvRender::Tuning& tuning) {
    // With fewer colours than ColorSlots::COUNT, the result has empty text and zero dropped, so
    // color[first + 1] is never read past the span.
    if (color.size() < ColorSlots::COUNT) {
        return {};
    }
    const std::array<Color, 3> colors{color[first], color[first + 1], Colors::black};
    ChatComposer::Rendered rendered;
    std::u16string_view rest = text;
    if (keepsMe) {
        // The prefix is taken as it stands, untrimmed.
        const ChatComposer::Split<char16_t> split = ChatComposer::splitMe(rest);
        rendered.text = split.me;
        rest = split.body;
    }
    // appendRender adds after any "/me " already in rendered.text, so only the body after the
    // command is coloured and counted against the budget.
    rendered.dropped = clampedCount(
        RvRender::appendRender(rendered.text, rest, rest.size(), rendMode, colors, tuning));
    return rendered;
}

} // namespace

std::u16string ChatComposer::trimControls(std::u16string_view text) {
    return std::u16string(trimmed(text));
}

ChatComposer::Rendered ChatComposer::renderPrefix(const std::u16string& prefix,
                                                  std::int32_t preRendMode,
                                                  std::span<const Color> color,
                                                  const RvRender::Tuning& tuning) {
    return renderAffix(prefix, preRendMode, color, ColorSlots::PREFIX, true, tuning);
}

ChatComposer::Rendered ChatComposer::renderSuffix(const std::u16string& postfix,
                                                  std::int32_t postRendMode,
                                                  std::span<const Color> color,
                                                  const RvRender::Tuning& tuning) {
    return renderAffix(postfix, postRendMode, color, ColorSlots::SUFFIX, false, tuning);
}

RvRender::Written ChatComposer::composeTo(char16_t* out, std::u16string_view head,
                                          std::size_t length, std::u16string_view preText,
                                          std::int32_t rendMode, std::span<const Color> color,
                                          std::u16string_view postText,
                                          const RvRender::Tuning& tuning) {
    if (length == 0) {
        return {out, 0};
    }
    const Pieces<char16_t> parts = pieces(head, preText, postText);
    for (const std::u16string_view piece : parts.before) {
        out = std::copy(piece.begin(), piece.end(), out);
    }
    // What the pieces in front took of the line ("/me ") is not the body's.
    const std::size_t taken = head.size() - parts.body.size();
    const RvRender::Written body =
        RvRender::renderTo(out, parts.body, length - taken, rendMode, color, tuning);
    // The suffix goes after where the rendered body ended, not after its largest possible size.
    out = std::copy(parts.after.begin(), parts.after.end(), body.end);
    return {out, body.dropped};
}

std::optional<ChatComposer::Line>
ChatComposer::composeLine(const std::u16string& typed, const std::u16string& preText,
                          std::int32_t rendMode, std::span<const Color> color,
                          const std::u16string& postText, const RvRender::Tuning& tuning) {
    const std::u16string_view t = trimmed(typed);
    if (t.empty()) {
        return std::nullopt;
    }
    Line line;
    // composeRoom gives the most the pieces can need; the resize below shrinks the buffer to the
    // units actually written.
    line.clipboard.resize(composeRoom(t.size(), preText.size() + postText.size()));
    const RvRender::Written written =
        composeTo(line.clipboard.data(), t, t.size(), preText, rendMode, color, postText, tuning);
    line.clipboard.resize(static_cast<std::size_t>(written.end - line.clipboard.data()));
    line.dropped = clampedCount(written.dropped);
    // The length of the typed line, not of the result, decides whether a
    // leading "/me " is left out of the preview.
    if (t.size() > 3 && line.clipboard.starts_with(ME)) {
        line.preview = line.clipboard.substr(ME.size());
    } else {
        line.preview = line.clipboard;
    }
    return line;
}
