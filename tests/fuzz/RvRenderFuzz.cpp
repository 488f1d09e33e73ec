// The renderer: every result within the budget (999 bytes of UTF-8, a code
// counting 8; method 1's one free code on top), no half of a surrogate pair
// cut off, and what the reader draws of a gradient or random render is the
// kept start of the text.
#include "ColorString.h"
#include "FuzzInput.h"
#include "RvRender.h"

#include <array>

namespace {

std::size_t budgetBytes(const std::u16string& text) {
    std::size_t bytes = 0;
    for (const char16_t c : text) {
        bytes += static_cast<std::size_t>(RvRender::utf8Size(c));
    }
    return bytes;
}

bool isHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::int32_t methodOf(std::uint8_t b) {
    return static_cast<std::int32_t>(b % 9) - 1; // -1 to 7: the five methods, none and others
}

Color colourOf(FuzzInput& input) {
    const std::uint8_t r = input.byte();
    const std::uint8_t g = input.byte();
    return Color(r, g, input.byte());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const bool joined = (input.byte() & 1) != 0;
    const std::int32_t method = methodOf(input.byte());
    std::array<Color, 7> colours{};
    for (Color& c : colours) {
        c = colourOf(input);
    }
    if (joined) {
        // Prefix, text and suffix sharing one budget, each with a free code
        // in method 1 and nothing counted in method 0.
        const std::int32_t preMethod = methodOf(input.byte());
        const std::int32_t postMethod = methodOf(input.byte());
        const std::u16string prefix = input.unitsUntil(0);
        const std::u16string text = input.unitsUntil(0);
        const std::u16string suffix = input.units();
        const std::u16string out =
            RvRender::mainRender(prefix, text, suffix, preMethod, method, postMethod, colours);
        if (preMethod != 0 && method != 0 && postMethod != 0) {
            FUZZ_CHECK(budgetBytes(out) <= 999 + 3 * 8);
        }
        return 0;
    }
    const std::u16string text = input.units();
    const RvRender::Outcome out = RvRender::mainRenderCounted(text, method, colours);
    const std::size_t n = text.size();
    FUZZ_CHECK(out.dropped >= 0 && static_cast<std::size_t>(out.dropped) <= n);
    const std::size_t kept = n - static_cast<std::size_t>(out.dropped);
    const std::int32_t effective = n == 1 ? 1 : (n == 2 && method > 2 ? 2 : method);
    if (effective == 0) {
        FUZZ_CHECK(out.text == text);
        return 0;
    }
    const bool coded = effective >= 2 && effective <= 5;
    FUZZ_CHECK(budgetBytes(out.text) <= (coded ? 999u : 999u + 8u));
    // A cut never falls between the halves of a pair.
    FUZZ_CHECK(kept == 0 || kept == n || !(isHigh(text[kept - 1]) && isLow(text[kept])));
    if (coded) {
        std::u16string drawn;
        for (const ColorString::Run& run : ColorString::readRuns(out.text)) {
            drawn += run.text;
        }
        // A refused "$" may leave the first "$" of its pair, which reads as "$".
        const bool trailingDollar = kept < n && text[kept] == u'$' && drawn.size() == kept + 1;
        FUZZ_CHECK(drawn.substr(0, trailingDollar ? kept : drawn.size()) == text.substr(0, kept));
    }
    return 0;
}
