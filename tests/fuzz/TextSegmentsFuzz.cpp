// A screen reader's question about a text: any text, any offset, any kind
// of segment. Every answer comes back, and the answers fit together: a
// segment holds the offset it was asked about, it is the answer for its own
// start, and the segments before and after it touch it.
#include "FuzzInput.h"
#include "TextSegments.h"

namespace {

using Kind = TextSegments::Kind;
using Span = TextSegments::Span;

bool same(Span a, Span b) {
    return a.start == b.start && a.end == b.end;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const auto kind = static_cast<Kind>(input.byte() % 4);
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) {
        raw = (raw << 8) | input.byte();
    }
    const auto offset = static_cast<int>(raw);
    const std::u16string text = input.units();
    const auto length = static_cast<int>(text.size());

    const Span at = TextSegments::at(text, offset, kind);
    const Span before = TextSegments::before(text, offset, kind);
    const Span after = TextSegments::after(text, offset, kind);
    const bool inside = offset >= 0 && offset < length;
    FUZZ_CHECK(at.valid() == (inside || (offset == length && length > 0 && kind != Kind::Character)));
    if (at.valid()) {
        FUZZ_CHECK(0 <= at.start && at.start < at.end && at.end <= length);
        FUZZ_CHECK(at.start <= offset && (offset < at.end || offset == length));
        FUZZ_CHECK(same(TextSegments::at(text, at.start, kind), at));
        FUZZ_CHECK(before.valid() == (at.start > 0));
        FUZZ_CHECK(!before.valid() || before.end == at.start);
        FUZZ_CHECK(after.valid() == (at.end < length));
        FUZZ_CHECK(!after.valid() || after.start == at.end);
    } else {
        FUZZ_CHECK(!after.valid());
    }
    return 0;
}
