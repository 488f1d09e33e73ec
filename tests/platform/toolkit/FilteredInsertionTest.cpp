#include "FilteredInsertion.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Outcome = FilteredInsertion::Outcome;

// Keeps the digits, as a number field's filter does.
std::u16string digits(std::u16string_view put) {
    std::u16string kept;
    for (const char16_t c : put) {
        if (c >= u'0' && c <= u'9') {
            kept += c;
        }
    }
    return kept;
}

struct Case {
    std::u16string before;
    std::u16string after;
    Outcome outcome;
    std::u16string text; // Replaced: the field's new text
    std::size_t keptEnd; // Replaced
};

TEST(FilteredInsertion, TheFilterSeesWhatTheEditPutInAndItsAnswerTakesItsPlace) {
    const std::vector<Case> cases = {
        // Nothing put in: no change, a deletion, a selection replaced by
        // nothing.
        {u"12", u"12", Outcome::Accepted, u"", 0},
        {u"123", u"13", Outcome::Accepted, u"", 0},
        {u"123", u"", Outcome::Accepted, u"", 0},
        // All kept.
        {u"", u"7", Outcome::Accepted, u"", 0},
        {u"12", u"1592", Outcome::Accepted, u"", 0},
        // Nothing kept: the edit does not happen, even when it replaced a
        // selection.
        {u"12", u"1x2", Outcome::Refused, u"", 0},
        {u"123", u"1x", Outcome::Refused, u"", 0},
        // Some kept, in place of what was put in.
        {u"", u"a1b2", Outcome::Replaced, u"12", 2},
        {u"12", u"1a5b2", Outcome::Replaced, u"152", 2},
        {u"12", u"12 34 ", Outcome::Replaced, u"1234", 4},
        {u"99", u"x7 99", Outcome::Replaced, u"799", 1},
        // The common start is the longest; the common end is the longest
        // that leaves it whole, so a repeated character counts as put in
        // after the start.
        {u"11", u"1a11", Outcome::Replaced, u"111", 2},
        {u"1", u"1a1", Outcome::Replaced, u"11", 2},
        {u"10", u"1x0x0", Outcome::Replaced, u"100", 2},
        // A selection replaced by a paste.
        {u"1234", u"1-5-4", Outcome::Replaced, u"154", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "before length " << c.before.size() << ", after length " << c.after.size());
        const FilteredInsertion edit = FilteredInsertion::of(c.before, c.after, digits);
        EXPECT_EQ(edit.outcome(), c.outcome);
        if (c.outcome == Outcome::Replaced) {
            EXPECT_TRUE(edit.text() == c.text);
            EXPECT_EQ(edit.keptEnd(), c.keptEnd);
        }
    }
}

TEST(FilteredInsertion, TheFilterSeesOnlyWhatWasPutIn) {
    std::vector<std::u16string> seen;
    const auto watch = [&seen](std::u16string_view put) {
        seen.emplace_back(put);
        return std::u16string(put);
    };
    FilteredInsertion::of(u"abc", u"abc", watch);
    FilteredInsertion::of(u"abc", u"ac", watch);
    FilteredInsertion::of(u"abc", u"aXYbc", watch);
    FilteredInsertion::of(u"abc", u"a\U0001F600", watch);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0] == u"XY");
    EXPECT_TRUE(seen[1] == u"\U0001F600");
}

struct CaretCase {
    std::size_t position; // in the text after the edit
    std::size_t caret;    // in the text kept
};

TEST(FilteredInsertion, ACaretKeepsItsPlaceAroundTheKeptPart) {
    // "12" became "1a5bc62": "a5bc6" was put in after "1", "5" and "6" kept.
    const FilteredInsertion edit = FilteredInsertion::of(u"12", u"1a5bc62", digits);
    ASSERT_EQ(edit.outcome(), Outcome::Replaced);
    ASSERT_TRUE(edit.text() == u"1562");
    const std::vector<CaretCase> cases = {
        {0, 0}, {1, 1},                 // before the part put in
        {2, 2}, {3, 3}, {4, 3}, {5, 3}, // inside it: inside the kept part
        {6, 3}, {7, 4},                 // after it: as far from the end
    };
    for (const CaretCase& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(edit.caret(c.position), c.caret);
    }
}

} // namespace
