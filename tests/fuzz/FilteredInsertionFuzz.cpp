// A filtered text field's edit: any text before, any text after, one of
// the kinds of filter the program uses (a character class, a length, one
// that refuses everything). The filter sees a non-empty part of the new
// text; a replaced text is shorter than the edited one, carets keep their
// order and the end stays the end; and the field, given the replaced text,
// finds nothing more to filter in it.
#include "FilteredInsertion.h"
#include "FuzzInput.h"

#include <string>
#include <string_view>

namespace {

using Outcome = FilteredInsertion::Outcome;

std::u16string digits(std::u16string_view put) {
    std::u16string kept;
    for (const char16_t c : put) {
        if (c >= u'0' && c <= u'9') {
            kept += c;
        }
    }
    return kept;
}

std::u16string firstUnit(std::u16string_view put) {
    return std::u16string(put.substr(0, 1));
}

std::u16string nothing(std::u16string_view) {
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    std::u16string (*const filters[])(std::u16string_view) = {digits, firstUnit, nothing};
    const auto chosen = filters[input.byte() % 3];
    const std::u16string before = input.unitsUntil('|');
    const std::u16string after = input.units();

    // The text after the edit that the filter is looking at.
    std::u16string_view edited = after;
    const auto watched = [&](std::u16string_view put) {
        FUZZ_CHECK(!put.empty());
        FUZZ_CHECK(edited.find(put) != std::u16string_view::npos);
        return chosen(put);
    };
    const FilteredInsertion edit = FilteredInsertion::of(before, after, watched);
    if (after == before) {
        FUZZ_CHECK(edit.outcome() == Outcome::Accepted);
    }
    if (edit.outcome() != Outcome::Replaced) {
        return 0;
    }
    const std::u16string& text = edit.text();
    FUZZ_CHECK(text.size() < after.size());
    FUZZ_CHECK(edit.keptEnd() <= text.size());
    FUZZ_CHECK(edit.caret(0) == 0);
    FUZZ_CHECK(edit.caret(after.size()) == text.size());
    for (std::size_t p = 1; p <= after.size(); ++p) {
        FUZZ_CHECK(edit.caret(p - 1) <= edit.caret(p));
    }
    edited = text;
    FUZZ_CHECK(FilteredInsertion::of(before, text, watched).outcome() == Outcome::Accepted);
    return 0;
}
