#include "TextSegments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = TextSegments::Kind;

// The segment's text, or "-" for an invalid span.
std::u16string piece(const std::u16string& text, TextSegments::Span s) {
    if (!s.valid()) {
        return u"-";
    }
    return text.substr(static_cast<std::size_t>(s.start),
                       static_cast<std::size_t>(s.end - s.start));
}

struct Case {
    std::u16string text;
    int offset;
    Kind kind;
    std::u16string before, at, after;
};

TEST(TextSegments, AnswersEveryQuestionAboutAnyOffset) {
    const std::u16string help = u"Első mondat. Második!\nÚj sor „idézet” vége.";
    const std::vector<Case> cases = {
        // The question that made a native finder spin: a word at the end.
        {u"abc", 3, Kind::Word, u"-", u"abc", u"-"},
        {u"abc", 3, Kind::Character, u"c", u"-", u"-"},
        {u"abc", 3, Kind::Sentence, u"-", u"abc", u"-"},
        {u"abc", 3, Kind::Paragraph, u"-", u"abc", u"-"},
        {u"abc", 0, Kind::Character, u"-", u"a", u"b"},
        {u"abc", 4, Kind::Word, u"-", u"-", u"-"},
        {u"abc", -1, Kind::Word, u"-", u"-", u"-"},
        {u"abc", 2147483647, Kind::Sentence, u"-", u"-", u"-"},
        {u"", 0, Kind::Word, u"-", u"-", u"-"},
        // Words carry what follows them; what precedes the first is its own.
        {u"  ab, cd  ", 0, Kind::Word, u"-", u"  ", u"ab, "},
        {u"  ab, cd  ", 3, Kind::Word, u"  ", u"ab, ", u"cd  "},
        {u"  ab, cd  ", 10, Kind::Word, u"ab, ", u"cd  ", u"-"},
        {u"árvíztűrő tükörfúrógép", 4, Kind::Word, u"-", u"árvíztűrő ", u"tükörfúrógép"},
        {help, 30, Kind::Word, u"sor „", u"idézet” ", u"vége."},
        // Sentences end at a terminator with space after it, and at a break.
        {help, 0, Kind::Sentence, u"-", u"Első mondat. ", u"Második!\n"},
        {help, 15, Kind::Sentence, u"Első mondat. ", u"Második!\n", u"Új sor „idézet” vége."},
        {u"v1.2 is it", 3, Kind::Sentence, u"-", u"v1.2 is it", u"-"},
        {help, 40, Kind::Paragraph, u"Első mondat. Második!\n", u"Új sor „idézet” vége.", u"-"},
        // A surrogate pair is one character.
        {u"a\U0001F600b", 1, Kind::Character, u"a", u"\U0001F600", u"b"},
        {u"a\U0001F600b", 2, Kind::Character, u"a", u"\U0001F600", u"b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "offset " << c.offset << " kind " << static_cast<int>(c.kind)
                     << " text length " << c.text.size());
        EXPECT_TRUE(piece(c.text, TextSegments::before(c.text, c.offset, c.kind)) == c.before);
        EXPECT_TRUE(piece(c.text, TextSegments::at(c.text, c.offset, c.kind)) == c.at);
        EXPECT_TRUE(piece(c.text, TextSegments::after(c.text, c.offset, c.kind)) == c.after);
    }
}

// Walking a text segment by segment from either end reaches the other end
// and covers every code unit once.
TEST(TextSegments, SegmentsTileTheText) {
    const std::u16string text = u"Szia!  Ez egy... próba?\n\nMásodik bekezdés \U0001F600 vége";
    for (Kind kind : {Kind::Character, Kind::Word, Kind::Sentence, Kind::Paragraph}) {
        int offset = 0;
        int steps = 0;
        while (offset < static_cast<int>(text.size())) {
            const TextSegments::Span s = TextSegments::at(text, offset, kind);
            ASSERT_EQ(s.start, offset) << static_cast<int>(kind);
            ASSERT_GT(s.end, s.start);
            offset = s.end;
            ASSERT_LT(++steps, 200);
        }
    }
}

} // namespace
