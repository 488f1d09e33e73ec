/*
 * Finds where the character, word, sentence or paragraph around an offset of a UTF-16 text begins
 * and ends. startsAt decides, from the code units around an inner position, whether a segment of
 * the kind begins there. at scans back from the offset and forward past it to the nearest such
 * boundaries. before and after call at again on the position just outside the span it found.
 */
#include "TextSegments.h"

namespace {

using Kind = TextSegments::Kind;
using Span = TextSegments::Span;

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' ||
           c == 0x00A0 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x3000;
}

// Letters and digits, as far as a text of ours holds them: ASCII, and
// everything from Latin-1's letters on except the punctuation blocks.
bool isWordChar(char16_t c) {
    if (c < 0x80) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
               c == u'_';
    }
    if (c < 0xC0) {
        return c == 0xAA || c == 0xB5 || c == 0xBA;
    }
    if (c == 0xD7 || c == 0xF7) {
        return false;
    }
    return !(isSpace(c) || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) ||
             (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF0F));
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool endsSentence(char16_t c) {
    return c == u'.' || c == u'!' || c == u'?' || c == 0x2026;
}

// Whether a segment of the kind starts at i (0 < i < length).
bool startsAt(const std::u16string& t, std::size_t i, Kind kind) {
    switch (kind) {
    case Kind::Character:
        // A low surrogate right after a high one continues the pair, so the pair counts as one
        // character.
        return !(isLowSurrogate(t[i]) && isHighSurrogate(t[i - 1]));
    case Kind::Word:
        return isWordChar(t[i]) && !isWordChar(t[i - 1]);
    case Kind::Sentence: {
        // Right after a line break a sentence always starts; a white-space character elsewhere
        // never starts one.
        if (isSpace(t[i]) || t[i - 1] == u'\n') {
            return t[i - 1] == u'\n';
        }
        // After a terminator, closing marks and at least one space.
        std::size_t j = i;
        if (!isSpace(t[j - 1])) {
            return false;
        }
        // Example: in "Hi. Yo", at i = 4 the scan steps back over the space to j = 3, where t[2]
        // is '.', so a sentence starts at 4.
        while (j > 0 && isSpace(t[j - 1]) && t[j - 1] != u'\n') {
            --j;
        }
        while (j > 0 &&
               (t[j - 1] == u'"' || t[j - 1] == u')' || t[j - 1] == 0x201D || t[j - 1] == 0x00BB)) {
            --j;
        }
        return j > 0 && (endsSentence(t[j - 1]) || t[j - 1] == u'\n');
    }
    case Kind::Paragraph:
        return t[i - 1] == u'\n';
    }
    return false;
}

} // namespace

Span TextSegments::at(const std::u16string& text, int offset, Kind kind) {
    const auto length = static_cast<int>(text.size());
    // An offset outside 0 to length, or an empty text, has no segment.
    if (offset < 0 || offset > length || length == 0) {
        return {};
    }
    if (offset == length) {
        if (kind == Kind::Character) {
            return {};
        }
        // At the end a character has no segment; the other kinds take the segment that holds the
        // last code unit.
        --offset; // the last segment
    }
    int start = offset;
    // Position 0 always begins a segment, so this scan stops there at the latest.
    while (start > 0 && !startsAt(text, static_cast<std::size_t>(start), kind)) {
        --start;
    }
    // end starts one past the offset, so the span always holds the offset's own code unit.
    int end = offset + 1;
    while (end < length && !startsAt(text, static_cast<std::size_t>(end), kind)) {
        ++end;
    }
    return {start, end};
}

Span TextSegments::before(const std::u16string& text, int offset, Kind kind) {
    const Span here = at(text, offset, kind);
    if (!here.valid()) {
        // Only the character at the end has a segment before it.
        if (kind == Kind::Character && offset == static_cast<int>(text.size()) && offset > 0) {
            return at(text, offset - 1, kind);
        }
        return {};
    }
    // The segment before is the one that holds the unit just before this segment's start.
    return here.start > 0 ? at(text, here.start - 1, kind) : Span{};
}

Span TextSegments::after(const std::u16string& text, int offset, Kind kind) {
    const Span here = at(text, offset, kind);
    // Nothing follows a segment that reaches the text's end.
    if (!here.valid() || here.end >= static_cast<int>(text.size())) {
        return {};
    }
    return at(text, here.end, kind);
}
