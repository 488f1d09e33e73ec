/*
 * Tests SelectionText. fromUtf8 accepts only well-formed UTF-8 of at most MAX_BYTES. convert
 * answers a text target with a type name and bytes, and answers nothing for any other target. The
 * answer helper reduces convert's result to an Answered pair of strings, so each table row is
 * compared with one EXPECT_EQ.
 */
#include "SelectionText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Plain strings with a defaulted equality let optional<Answered> be compared directly against the
// table.
struct Answered {
    std::string type;
    std::string bytes;
    bool operator==(const Answered&) const = default;
};

std::optional<Answered> answer(const std::string& text, const std::string& target) {
    const std::optional<SelectionText> s = SelectionText::fromUtf8(text);
    // A rejected text is reported as a failure, so a row meant to test convert cannot pass merely
    // because fromUtf8 refused it.
    if (!s) {
        ADD_FAILURE() << "rejected: " << text;
        return std::nullopt;
    }
    const auto a = s->convert(target);
    // An empty result from convert becomes nullopt, which is what the non-text rows expect.
    return a ? std::optional<Answered>(Answered{a->type, a->bytes}) : std::nullopt;
}

TEST(SelectionText, AnswersEachTextTarget) {
    struct Case {
        std::string text;
        std::string target;
        std::optional<Answered> expected;
    };
    const std::string accents = "$00FFFF$\xC3\xA9s \xC5\x91"; // "és ő"
    const std::string emoji = "a\xF0\x9F\x99\x82z";           // U+1F642 between a and z
    // Target names match exactly, case included: utf8_string is refused while UTF8_STRING is
    // answered.
    const std::vector<Case> cases = {
        {"hello", "UTF8_STRING", Answered{"UTF8_STRING", "hello"}},
        {accents, "UTF8_STRING", Answered{"UTF8_STRING", accents}},
        {accents, "text/plain;charset=utf-8", Answered{"text/plain;charset=utf-8", accents}},
        // ISO 8859-1 keeps é (0xE9); ő is beyond it.
        {accents, "STRING", Answered{"STRING", "$00FFFF$\xE9s ?"}},
        // One '?' for a character outside the BMP, not one per surrogate.
        {emoji, "STRING", Answered{"STRING", "a?z"}},
        // TEXT is STRING while nothing is lost, UTF-8 otherwise.
        {"caf\xC3\xA9", "TEXT", Answered{"STRING", "caf\xE9"}},
        {accents, "TEXT", Answered{"UTF8_STRING", accents}},
        {"", "UTF8_STRING", Answered{"UTF8_STRING", ""}},
        // Not text: no answer.
        {"hello", "image/png", std::nullopt},
        {"hello", "COMPOUND_TEXT", std::nullopt},
        {"hello", "utf8_string", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answer(c.text, c.target), c.expected) << c.text << " as " << c.target;
    }
}

TEST(SelectionText, EveryOfferedTargetIsAnswered) {
    const auto s = SelectionText::fromUtf8("x");
    ASSERT_TRUE(s);
    // Every name in TEXT_TARGETS must convert, so the list of offered targets and the targets
    // convert answers stay in step.
    for (const std::string_view target : SelectionText::TEXT_TARGETS) {
        EXPECT_TRUE(s->convert(target)) << target;
    }
}

TEST(SelectionText, RefusesWhatIsNotOneShortUtf8Text) {
    const std::vector<std::string> refused = {
        "\xC3",                                         // cut short
        "\xC0\xAF",                                     // overlong
        "\xED\xA0\x80",                                 // an encoded surrogate
        "ok\xFF",                                       // not UTF-8 at all
        std::string(SelectionText::MAX_BYTES + 1, 'a'), // too long
    };
    // The size is printed rather than the bytes, which identifies the too-long row and avoids
    // printing malformed text.
    for (const std::string& text : refused) {
        EXPECT_FALSE(SelectionText::fromUtf8(text)) << text.size() << " bytes";
    }
    // Exactly MAX_BYTES is the boundary: it is accepted and kept at full length, while MAX_BYTES +
    // 1 was refused above.
    const auto longest = SelectionText::fromUtf8(std::string(SelectionText::MAX_BYTES, 'a'));
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->utf8().size(), SelectionText::MAX_BYTES);
}

} // namespace
