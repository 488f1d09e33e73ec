#include "ChatComposer.h"

#include "ColorSlots.h"
#include "Colors.h"

#include <algorithm>
#include <array>
#include <limits>

const std::u16string ChatComposer::ME = u"/me ";

namespace {

template <class Char> bool isTrimmed(Char c) {
    // Unsigned, so that the bytes of a UTF-8 character (128 and above) stay.
    return static_cast<std::make_unsigned_t<Char>>(c) <= 32;
}

template <class Char>
std::basic_string_view<Char> trimView(std::basic_string_view<Char> text, bool endsHere) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) {
        ++begin;
    }
    while (endsHere && end > begin && isTrimmed(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// "/me " in front of a trimmed line longer than 3 characters (a line that
// begins with it has at least 4 units, all of them characters).
template <class Char> ChatComposer::Split<Char> splitView(std::basic_string_view<Char> line) {
    constexpr Char me[] = {Char('/'), Char('m'), Char('e'), Char(' ')};
    const std::basic_string_view<Char> command(me, 4);
    if (line.starts_with(command)) {
        return {line.substr(0, command.size()), line.substr(command.size())};
    }
    return {line.substr(0, 0), line};
}

std::int32_t clampedCount(std::int64_t dropped) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(dropped, std::numeric_limits<std::int32_t>::max()));
}

// A prefix or suffix rendered with colours `first` and `first + 1` of the
// seven, then black; `keepsMe` leaves a leading "/me " uncoloured in front.
ChatComposer::Rendered renderAffix(const std::u16string& text, std::int32_t rendMode,
                                   std::span<const Color> color, std::size_t first, bool keepsMe,
                                   const RvRender::Tuning& tuning) {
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
    rendered.dropped = clampedCount(
        RvRender::appendRender(rendered.text, rest, rest.size(), rendMode, colors, tuning));
    return rendered;
}

} // namespace

RvRender::Tuning ChatComposer::Shades::at(std::uint64_t index) const {
    RvRender::Tuning tuning;
    if (seed) {
        tuning.seed = RvRender::shadeSeed(*seed, index);
    }
    return tuning;
}

std::u16string ChatComposer::trimControls(std::u16string_view text) {
    return std::u16string(trimmed(text));
}

std::u16string_view ChatComposer::trimmed(std::u16string_view text, bool endsHere) {
    return trimView(text, endsHere);
}

std::string_view ChatComposer::trimmed(std::string_view utf8, bool endsHere) {
    return trimView(utf8, endsHere);
}

ChatComposer::Split<char16_t> ChatComposer::splitMe(std::u16string_view trimmedLine) {
    return splitView(trimmedLine);
}

ChatComposer::Split<char> ChatComposer::splitMe(std::string_view trimmedUtf8) {
    return splitView(trimmedUtf8);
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
    const Split<char16_t> split = splitMe(head);
    out = std::copy(split.me.begin(), split.me.end(), out);
    out = std::copy(preText.begin(), preText.end(), out);
    const RvRender::Written body =
        RvRender::renderTo(out, split.body, length - split.me.size(), rendMode, color, tuning);
    out = std::copy(postText.begin(), postText.end(), body.end);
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
