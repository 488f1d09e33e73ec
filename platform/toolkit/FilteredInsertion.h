#pragma once

#include "TextFieldPeer.h"

#include <cstddef>
#include <string>
#include <string_view>

// What a text field with an input filter keeps of one edit, however the
// edit came (typed, pasted, dropped). The part the edit put in is what lies
// between the longest common start and end of the text that the field last
// accepted and the text after the edit; the filter's answer takes its place.
class FilteredInsertion final {
public:
    enum class Outcome {
        Accepted, // the edit stands: it put nothing in, or the filter kept all
        Refused,  // the filter kept nothing: the edit does not happen at all
        Replaced, // the field's text becomes text()
    };

    // The edit from `before` (the text the field last accepted) to `after`.
    static FilteredInsertion of(std::u16string_view before, std::u16string_view after,
                                const TextFieldPeer::InputFilter& filter);

    Outcome outcome() const { return outcome_; }
    // Replaced: the text after the edit with the kept part in place of what
    // was put in.
    const std::u16string& text() const { return text_; }
    // Replaced: the position in text() right after the kept part.
    std::size_t keptEnd() const { return head_ + kept_; }
    // Replaced: where a caret that stood at `position` in the text after the
    // edit stands in text(). Past the part put in it keeps its distance from
    // the end; inside it, it stays inside the kept part.
    std::size_t caret(std::size_t position) const;

private:
    FilteredInsertion() = default;

    Outcome outcome_ = Outcome::Accepted;
    std::u16string text_;
    std::size_t head_ = 0;     // where the part put in starts
    std::size_t inserted_ = 0; // its length
    std::size_t kept_ = 0;     // the length of what the filter kept of it
};
