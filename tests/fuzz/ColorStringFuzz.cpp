// The colour-code reader against a small token reader written from the
// format's rules: "$" is a token by itself, every other run is one token;
// "$$" is a literal "$", "$" N is a colour switch that also takes the "$"
// after N, a last "$" is drawn, any other token is drawn.
#include "ColorString.h"
#include "FuzzInput.h"

#include <optional>
#include <vector>

namespace {

std::vector<ColorString::Run> readByTheRules(const std::u16string& text) {
    std::vector<std::u16string> tokens;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        if (text[i] != u'$') {
            while (end < text.size() && text[end] != u'$') {
                ++end;
            }
        }
        tokens.push_back(text.substr(i, end - i));
        i = end;
    }
    std::vector<ColorString::Run> runs;
    std::optional<Color> colour;
    for (std::size_t k = 0; k < tokens.size();) {
        if (tokens[k] != u"$") {
            runs.push_back({tokens[k++], colour});
        } else if (k + 1 == tokens.size() || tokens[k + 1] == u"$") {
            runs.push_back({u"$", colour});
            k += 2;
        } else {
            colour = ColorString::parseColorName(tokens[k + 1]);
            k += 2;
            if (k < tokens.size() && tokens[k] == u"$") {
                ++k;
            }
        }
    }
    return runs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::u16string text = input.units();
    const std::vector<ColorString::Run> runs = ColorString::readRuns(text);
    FUZZ_CHECK(runs == readByTheRules(text));
    std::size_t drawn = 0;
    for (const ColorString::Run& run : runs) {
        drawn += run.text.size();
    }
    FUZZ_CHECK(ColorString::getColorStringLength(text) == static_cast<std::int32_t>(drawn));
    // A colour value read back from its written form is the same colour.
    const Color def(1, 2, 3);
    const Color read = ColorString::getColor(text, def);
    const std::u16string written = ColorString::col2Str(read);
    FUZZ_CHECK(ColorString::getColor(written.substr(1, written.size() - 2), def) == read);
    return 0;
}
