#pragma once

#include "Color.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The command line of ravola-render, read and checked: every option's value
// in its own type. The options are read by CLI11 (see RenderOptions.cpp);
// the values are checked here, so every message names its option.
class RenderOptions final {
public:
    // A problem with the command line or the input: exit status 2.
    struct UsageError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // A colour given on the command line; nothing means DEFAULT (keep).
    using ColorArg = std::optional<Color>;

    std::optional<std::string> prefsFile;
    bool noPrefs = false;
    std::optional<std::int32_t> method, prefixMethod, suffixMethod;
    std::vector<ColorArg> colors, prefixColors, suffixColors;
    // On one line, as in the window: each line break a space (SingleLine).
    std::optional<std::u16string> prefix, suffix;
    bool raw = false, ansi = false, view = false, stats = false, printPrefs = false;
    bool help = false, version = false;
    bool fit = false;
    std::optional<std::uint64_t> seed;
    std::vector<std::string> words;

    // Reads the arguments after the program name. --help and --version are
    // seen wherever they stand and win over any other problem of the line
    // but a missing value; otherwise throws UsageError with a message that
    // names the option (a long value shown cut short) and points to --help.
    // A flag takes no value: "--raw=" is refused as "--raw=1" is.
    static RenderOptions parse(const std::vector<std::string>& args);

    // A colour as the command line takes it: a name (WHITE ... BLUE, any
    // case), six hexadecimal digits RRGGBB with or without a leading "#", or
    // DEFAULT (nothing). Nothing else: a hexadecimal number of another
    // length is refused rather than read as some other colour.
    static ColorArg parseColor(const std::string& option, const std::string& value);
};
