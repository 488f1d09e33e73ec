// ravola-render's command line and its composition of a read line, from
// outside bytes. The arguments (split at NUL) are read without a crash, and
// either give options within their limits (a prefix and suffix on one line)
// or a usage error of a short line that names the problem and points to
// --help. A line's bytes trimmed and cut into the composed line's pieces
// (the "/me " rule) in UTF-8 give what the same rules give on its UTF-16
// form.
#include "ChatComposer.h"
#include "FuzzInput.h"
#include "RenderOptions.h"
#include "SingleLine.h"
#include "Utf8.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void checkArguments(std::string_view bytes) {
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start <= bytes.size() && args.size() < 32) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        args.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    try {
        const RenderOptions o = RenderOptions::parse(args);
        FUZZ_CHECK(o.colors.size() <= 3);
        FUZZ_CHECK(o.prefixColors.size() <= 2 && o.suffixColors.size() <= 2);
        for (const std::optional<std::u16string>& affix : {o.prefix, o.suffix}) {
            FUZZ_CHECK(!affix || std::none_of(affix->begin(), affix->end(), SingleLine::isBreak));
        }
    } catch (const RenderOptions::UsageError& e) {
        const std::string_view message = e.what();
        FUZZ_CHECK(message.ends_with("; see ravola-render --help"));
        // A bad value is shown cut short.
        FUZZ_CHECK(message.size() < 250);
    }
}

void checkComposition(std::string_view bytes, bool endsHere) {
    const std::optional<std::u16string> text = Utf8::decode(bytes);
    if (!text) {
        return;
    }
    const std::string_view trimmed = ChatComposer::trimmed(bytes, endsHere);
    const std::u16string_view trimmedText = ChatComposer::trimmed(*text, endsHere);
    FUZZ_CHECK(Utf8::fromUtf8(trimmed) == trimmedText);
    const auto pieces = ChatComposer::pieces(trimmed, "P", "S");
    const auto piecesText = ChatComposer::pieces(trimmedText, u"P", u"S");
    FUZZ_CHECK(Utf8::fromUtf8(pieces.before[0]) == piecesText.before[0]);
    FUZZ_CHECK(Utf8::fromUtf8(pieces.body) == piecesText.body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t mode = input.byte();
    const std::span<const std::uint8_t> rest = input.rest();
    const std::string_view bytes(reinterpret_cast<const char*>(rest.data()), rest.size());
    if (mode % 2 == 0) {
        checkArguments(bytes);
    } else {
        checkComposition(bytes, mode % 4 == 1);
    }
    return 0;
}
