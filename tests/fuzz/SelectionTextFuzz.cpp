// The clipboard keeper's readers of outside bytes. The line it is given: it
// takes exactly the well-formed UTF-8 within its limit, hands the bytes back
// unchanged, and its ISO 8859-1 form has one byte per character. The whole
// hand-over (a time, a line feed, the line): a time is read only as the
// decimal it was written as, never 0, so what is read writes back the same
// bytes. A MULTIPLE request's list (the same
// bytes read as a property): served only as format-32 ATOM_PAIR pairs within
// the limit, pair for pair.
#include "AtomPairList.h"
#include "ClipboardHandOver.h"
#include "FuzzInput.h"
#include "HandOver.h"
#include "SelectionText.h"

#include <string>

namespace {

void checkHandOver(const std::string& input) {
    const std::optional<HandOver> handOver = HandOver::parse(input);
    if (!handOver) {
        return;
    }
    const std::size_t end = input.find('\n');
    FUZZ_CHECK(end != std::string::npos);
    FUZZ_CHECK(handOver->since() != 0);
    FUZZ_CHECK(input.substr(0, end) == std::to_string(handOver->since()));
    FUZZ_CHECK(handOver->text().utf8() == input.substr(end + 1));
    FUZZ_CHECK(ClipboardHandOver::write(handOver->since(), handOver->text().utf8()) == input);
}

void checkAtomPairList(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    AtomPairList::Property property{};
    const std::uint8_t shape = in.byte();
    property.format = shape % 4 == 0 ? 8 : shape % 4 == 1 ? 16 : 32;
    property.atomPair = (shape & 0x10) == 0;
    property.more = (shape & 0x20) != 0;
    const std::size_t count = static_cast<std::size_t>(in.byte()) * 8 + in.byte();
    for (std::size_t i = 0; i < count; ++i) {
        property.items.push_back(static_cast<std::uint32_t>(in.byte()));
    }
    const auto pairs = AtomPairList::read(property);
    if (!pairs) {
        return;
    }
    FUZZ_CHECK(property.atomPair && property.format == 32 && !property.more);
    FUZZ_CHECK(!pairs->empty() && pairs->size() <= AtomPairList::MAX_PAIRS);
    FUZZ_CHECK(pairs->size() * 2 == property.items.size());
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        FUZZ_CHECK((*pairs)[i].target == property.items[2 * i]);
        FUZZ_CHECK((*pairs)[i].property == property.items[2 * i + 1]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkHandOver(input);
    checkAtomPairList(data, size);
    const std::optional<SelectionText> text = SelectionText::fromUtf8(input);
    if (!text) {
        return 0;
    }
    FUZZ_CHECK(size <= SelectionText::MAX_BYTES);
    FUZZ_CHECK(text->utf8() == input);
    std::size_t characters = 0;
    for (const char c : input) {
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    for (const std::string_view target : SelectionText::TEXT_TARGETS) {
        const std::optional<SelectionText::Answer> answer = text->convert(target);
        FUZZ_CHECK(answer.has_value());
        if (answer->type == "STRING") {
            FUZZ_CHECK(answer->bytes.size() == characters);
        } else {
            FUZZ_CHECK(answer->bytes == input);
        }
    }
    FUZZ_CHECK(!text->convert("IMAGE").has_value());
    return 0;
}
