// The clipboard keeper's reader of the line it is given on standard input:
// it takes exactly the well-formed UTF-8 within its limit, hands the bytes
// back unchanged, and its ISO 8859-1 form has one byte per character.
#include "FuzzInput.h"
#include "SelectionText.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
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
