#pragma once

#include "Color.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The rules that turn the main window's state and a typed line into the text
// placed on the clipboard: the rendered prefix and suffix, trimming, and the
// chat command "/me " that stays uncoloured in front. Shared by the window and
// the command-line renderer so both give the same text.
class ChatComposer final {
public:
    ChatComposer() = delete;

    static const std::u16string ME; // "/me "

    // A rendered prefix or suffix and how many characters the budget dropped.
    struct Rendered {
        std::u16string text;
        std::int32_t dropped = 0;
    };

    // What Enter produces for a line.
    struct Line {
        std::u16string clipboard; // the whole coloured line
        std::u16string preview;   // what the status line shows
        std::int32_t dropped = 0; // characters of the typed line cut by the budget
    };

    // Removes leading and trailing characters of codes 0 to 32.
    static std::u16string trimControls(std::u16string_view text);

    // The prefix rendered with (color[3], color[4], black); a prefix that
    // begins with "/me " keeps it uncoloured in front. Needs seven colours.
    static Rendered renderPrefix(const std::u16string& prefix, std::int32_t preRendMode,
                                 std::span<const Color> color);

    // The suffix rendered with (color[5], color[6], black). Needs seven colours.
    static Rendered renderSuffix(const std::u16string& postfix, std::int32_t postRendMode,
                                 std::span<const Color> color);

    // The clipboard text and preview for a typed line, or nothing when the
    // line is empty after trimming.
    static std::optional<Line> composeLine(const std::u16string& typed,
                                           const std::u16string& preText, std::int32_t rendMode,
                                           std::span<const Color> color,
                                           const std::u16string& postText);

private:
    static bool startsWithMe(std::u16string_view text);
};
