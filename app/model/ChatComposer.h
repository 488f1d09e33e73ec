#pragma once

#include "Color.h"
#include "RvRender.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// The one owner of composing a chat line: the rules that turn the main
// window's state and a typed line into the text placed on the clipboard. The
// window (on Enter) and the command-line renderer (for every line it reads)
// both compose through it, so both give the same bytes:
//
//   clipboard = ["/me "] + rendered prefix + render of the line + rendered suffix
//
// The typed line is trimmed of leading and trailing characters of codes 0 to
// 32; a trimmed line longer than 3 characters that begins with "/me " keeps
// the command uncoloured in front; the prefix and suffix are rendered once
// for a state (a prefix's own leading "/me " also stays uncoloured); each of
// the three rendered pieces has a budget of its own (RvRender).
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

    // Where method 5 draws its shades for the renders of one state: from the
    // clock (no seed, the window's way), or from a seed, each render from its
    // own stretch of the generator: 0 the prefix, 1 the suffix, 1 + k line k.
    struct ShadeSeed {
        std::optional<std::uint64_t> seed;
        RvRender::Tuning prefix() const { return at(0); }
        RvRender::Tuning suffix() const { return at(1); }
        RvRender::Tuning line(std::uint64_t number) const { return at(1 + number); }

    private:
        RvRender::Tuning at(std::uint64_t index) const {
            RvRender::Tuning tuning;
            if (seed) {
                tuning.seed = RvRender::shadeSeed(*seed, index);
            }
            return tuning;
        }
    };

    // Removes leading and trailing characters of codes 0 to 32.
    static std::u16string trimControls(std::u16string_view text);

    // The same trimming as a view, in UTF-16 or in UTF-8 (codes 0 to 32 are
    // single bytes there and never part of another character). A line whose
    // end is not in `text` (the head of a long line) keeps its end.
    // (Defined here: ravola-render calls them for every line it reads.)
    static std::u16string_view trimmed(std::u16string_view text, bool endsHere = true) {
        return trimView(text, endsHere);
    }
    static std::string_view trimmed(std::string_view utf8, bool endsHere = true) {
        return trimView(utf8, endsHere);
    }

    // A trimmed line split by the "/me " rule: the command kept uncoloured
    // in front (empty or "/me ") and the body that is rendered.
    template <class Char> struct Split {
        std::basic_string_view<Char> me;
        std::basic_string_view<Char> body;
    };
    static Split<char16_t> splitMe(std::u16string_view trimmedLine) {
        return splitView(trimmedLine);
    }

    // A composed line as its pieces, in the order they are joined: first the
    // pieces of `before` ("/me " kept from the line, then the rendered
    // prefix), then the body of the line (rendered by the caller, or copied
    // in method 0), then `after` (the rendered suffix). For a caller that
    // writes the pieces itself rather than through composeTo.
    template <class Char> struct Pieces {
        std::array<std::basic_string_view<Char>, 2> before;
        std::basic_string_view<Char> body;
        std::basic_string_view<Char> after;
    };
    // The pieces of a trimmed line with a rendered prefix and suffix.
    static Pieces<char16_t> pieces(std::u16string_view trimmedLine, std::u16string_view prefix,
                                   std::u16string_view suffix) {
        return piecesOf(trimmedLine, prefix, suffix);
    }
    static Pieces<char> pieces(std::string_view trimmedUtf8, std::string_view prefix,
                               std::string_view suffix) {
        return piecesOf(trimmedUtf8, prefix, suffix);
    }

    // The prefix rendered with (color[3], color[4], black); a prefix that
    // begins with "/me " keeps it uncoloured in front. Needs seven colours.
    static Rendered renderPrefix(const std::u16string& prefix, std::int32_t preRendMode,
                                 std::span<const Color> color, const RvRender::Tuning& tuning = {});

    // The suffix rendered with (color[5], color[6], black). Needs seven colours.
    static Rendered renderSuffix(const std::u16string& postfix, std::int32_t postRendMode,
                                 std::span<const Color> color, const RvRender::Tuning& tuning = {});

    // The clipboard text and preview for a typed line, or nothing when the
    // line is empty after trimming.
    static std::optional<Line> composeLine(const std::u16string& typed,
                                           const std::u16string& preText, std::int32_t rendMode,
                                           std::span<const Color> color,
                                           const std::u16string& postText,
                                           const RvRender::Tuning& tuning = {});

    // The streaming form of composeLine's clipboard text, for a caller that
    // keeps its buffers from line to line. `head` is a trimmed line (or the
    // first units of a long one) and `length` its length in units (see
    // RvRender::appendRender). Writes into `out`, which has
    // composeRoom(head.size(), preText.size() + postText.size()) units, and
    // returns the end and the characters of the line the budget dropped. An
    // empty line writes nothing.
    static RvRender::Written composeTo(char16_t* out, std::u16string_view head, std::size_t length,
                                       std::u16string_view preText, std::int32_t rendMode,
                                       std::span<const Color> color, std::u16string_view postText,
                                       const RvRender::Tuning& tuning = {});
    static constexpr std::size_t composeRoom(std::size_t headUnits, std::size_t affixUnits) {
        return 4 + affixUnits + RvRender::renderRoom(headUnits);
    }

private:
    template <class Char> static bool isTrimmed(Char c) {
        // Unsigned, so that the bytes of a UTF-8 character (128 and up) stay.
        return static_cast<std::make_unsigned_t<Char>>(c) <= 32;
    }

    template <class Char>
    static std::basic_string_view<Char> trimView(std::basic_string_view<Char> text, bool endsHere) {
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
    template <class Char> static Split<Char> splitView(std::basic_string_view<Char> line) {
        constexpr Char me[] = {Char('/'), Char('m'), Char('e'), Char(' ')};
        const std::basic_string_view<Char> command(me, 4);
        if (line.starts_with(command)) {
            return {line.substr(0, command.size()), line.substr(command.size())};
        }
        return {line.substr(0, 0), line};
    }

    template <class Char>
    static Pieces<Char> piecesOf(std::basic_string_view<Char> line,
                                 std::basic_string_view<Char> prefix,
                                 std::basic_string_view<Char> suffix) {
        const Split<Char> split = splitView(line);
        return {{split.me, prefix}, split.body, suffix};
    }
};
