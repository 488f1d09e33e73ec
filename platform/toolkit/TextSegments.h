#pragma once

#include <string>

// Where the character, word, sentence or paragraph around an offset of a
// text begins and ends, as a screen reader asks of a text control. A pure
// function of the text that always ends: every answer is found in one pass
// over the text, whatever the offset.
//
// The segments tile the text: a word runs from its first word character
// to the next word's first (the spaces and punctuation after it belong to
// it, what comes before the first word is a segment of its own); a sentence
// from its start to the next sentence's (a sentence ends after ".", "!",
// "?" or "…" followed by white space, and at a line break); a paragraph up to
// and with its line break. A character is one code unit, or two for a
// surrogate pair.
class TextSegments final {
public:
    TextSegments() = delete;

    enum class Kind { Character, Word, Sentence, Paragraph };
    struct Span {
        int start = -1;
        int end = -1;
        bool valid() const { return start >= 0; }
    };

    // The segment that holds `offset`. At the end of the text (offset ==
    // length) it is the last segment (a character: the empty span there);
    // an offset outside 0 to length, or an empty text, gives an invalid
    // span, as does a character at the end.
    static Span at(const std::u16string& text, int offset, Kind kind);
    // The segment just before (after) the one that holds `offset`; invalid
    // when there is none.
    static Span before(const std::u16string& text, int offset, Kind kind);
    static Span after(const std::u16string& text, int offset, Kind kind);
};
