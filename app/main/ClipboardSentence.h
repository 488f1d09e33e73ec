#pragma once

#include "ChatComposer.h"

#include <optional>
#include <string>

// What a screen reader says after Enter in the main window, where the copied
// line shows in the status line, away from the focus: a short Hungarian
// sentence with the line that went to the clipboard as it reads without its
// colour codes ("/me ", prefix and suffix included), and first, when the
// budget cut the typed line, how many of its characters were kept. The
// status line's own words for a cut line and a busy clipboard are here too,
// short enough for its width.
class ClipboardSentence final {
public:
    ClipboardSentence() = delete;

    // Shown and said when the clipboard stayed busy: the line is not on it
    // and waits in the input line for another Enter.
    static const std::u16string REFUSED;

    // "A sor túl hosszú: N karakterből M maradt." when the budget cut the
    // typed line, N its characters and M those kept; empty when it did not.
    static std::u16string cut(const std::u16string& typed, const ChatComposer::Line& line);

    // `typed` is the input line's text at Enter; `line` what ChatComposer
    // made of it (nothing for a line of spaces and control characters, which
    // leaves the clipboard and the status line as they were).
    static std::u16string compose(const std::u16string& typed,
                                  const std::optional<ChatComposer::Line>& line);
};
