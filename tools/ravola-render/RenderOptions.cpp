#include "RenderOptions.h"

#include "ColorString.h"
#include "PreferencesFile.h"
#include "SingleLine.h"
#include "Utf8.h"

// CLI11 rather than a parser of our own: it is header-only, packaged by
// Debian (libcli11-dev), widely used and maintained, keeps no regular
// expressions to build at every start (a filter may be started per line),
// and reads the forms shell users expect: --opt=value and --opt value,
// options among the words, "--" ending the options, a number such as -7 as
// a value.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <string_view>

namespace {

using UsageError = RenderOptions::UsageError;

// Every message about the command line ends by pointing to the help.
[[noreturn]] void refuse(const std::string& message) {
    throw UsageError(message + "; see ravola-render --help");
}

// Text of the command line as a message shows it: cut after about 60
// bytes (at a character's start) with "..." after it, so that a huge
// argument does not flood the terminal.
std::string shown(std::string_view text) {
    constexpr std::size_t kMost = 60;
    if (text.size() <= kMost) {
        return std::string(text);
    }
    return std::string(text.substr(0, Utf8::characterBoundary(text.substr(0, kMost)))) + "...";
}

std::u16string utf8Arg(const std::string& value, const std::string& what) {
    std::optional<std::u16string> text = Utf8::decode(value);
    if (!text) {
        refuse(what + " is not valid UTF-8");
    }
    return std::move(*text);
}

std::int32_t methodArg(const std::string& option, const std::string& value) {
    const std::optional<std::int32_t> method =
        PreferencesFile::parseInt32(utf8Arg(value, "the value of " + option));
    if (!method) {
        refuse("unreadable method for " + option + ": '" + shown(value) +
               "' (a decimal integer is needed)");
    }
    return *method;
}

std::uint64_t seedArg(const std::string& option, const std::string& value) {
    std::uint64_t seed = 0;
    bool ok = !value.empty();
    for (const char c : value) {
        ok = ok && c >= '0' && c <= '9';
        const auto digit = static_cast<std::uint64_t>(c - '0');
        ok = ok && seed <= (UINT64_MAX - digit) / 10;
        seed = ok ? seed * 10 + digit : 0;
    }
    if (!ok) {
        refuse("unreadable seed for " + option + ": '" + shown(value) +
               "' (a whole number from 0 to 18446744073709551615 is needed)");
    }
    return seed;
}

std::vector<RenderOptions::ColorArg> colorsArg(const std::string& option, const std::string& value,
                                               std::size_t most) {
    std::vector<RenderOptions::ColorArg> colors;
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = value.find(',', begin);
        colors.push_back(RenderOptions::parseColor(
            option,
            value.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin)));
        if (comma == std::string::npos) {
            break;
        }
        begin = comma + 1;
    }
    if (colors.size() > most) {
        refuse(option + " takes at most " + std::to_string(most) + " colours");
    }
    return colors;
}

// A prefix or suffix stays on one line, as in the window: each line break
// becomes a space.
std::u16string affixArg(const std::string& option, const std::string& value) {
    return SingleLine::flatten(utf8Arg(value, "the value of " + option));
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The value options as given, checked after the whole line is read so that
// --help wins over a bad value.
struct Given {
    std::optional<std::string> method, prefixMethod, suffixMethod;
    std::optional<std::string> colors, prefixColors, suffixColors;
    std::optional<std::string> prefix, suffix, seed, prefs;
};

template <class T>
void take(const std::optional<std::string>& given, std::optional<T>& target,
          T (*read)(const std::string&, const std::string&), const char* option) {
    if (given) {
        target = read(option, *given);
    }
}

} // namespace

RenderOptions::ColorArg RenderOptions::parseColor(const std::string& option,
                                                  const std::string& value) {
    const std::string hex = value.starts_with('#') ? value.substr(1) : value;
    if (!hex.empty() && std::all_of(hex.begin(), hex.end(), isHexDigit)) {
        if (hex.size() != 6) {
            refuse("unreadable colour for " + option + ": '" + shown(value) +
                   "' (a hexadecimal colour has six digits, RRGGBB)");
        }
        return Color::fromRgb(static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)));
    }
    if (!value.empty() && std::all_of(value.begin(), value.end(), isLetter)) {
        std::string upper = value;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
        if (upper == "DEFAULT") {
            return std::nullopt;
        }
        if (const std::optional<Color> named = ColorString::parseColorName(utf8Arg(value, ""))) {
            return named;
        }
    }
    refuse("unreadable colour for " + option + ": '" + shown(value) +
           "' (a colour name, RRGGBB or #RRGGBB, or DEFAULT)");
}

RenderOptions RenderOptions::parse(const std::vector<std::string>& args) {
    RenderOptions o;
    Given given;
    CLI::App app("", "ravola-render");
    app.set_help_flag();    // --help is an option like the others: the usage is ours
    app.allow_extras(true); // unknown options are reported here, after --help
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    const auto value = [&app](const char* name, std::optional<std::string>& target) {
        app.add_option_function<std::string>(name, [&target](const std::string& v) { target = v; });
    };
    // The names of the flags, which take no value: not even an empty one.
    std::vector<std::string> flagNames;
    const auto flag = [&app, &flagNames](const char* names, bool& target) {
        app.add_flag(names, target)->disable_flag_override();
        for (std::string_view rest = names; !rest.empty();) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            flagNames.emplace_back(rest.substr(0, comma));
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
    };
    value("--prefs", given.prefs);
    flag("--no-prefs", o.noPrefs);
    value("--method", given.method);
    value("--colors", given.colors);
    value("--prefix", given.prefix);
    value("--prefix-method", given.prefixMethod);
    value("--prefix-colors", given.prefixColors);
    value("--suffix", given.suffix);
    value("--suffix-method", given.suffixMethod);
    value("--suffix-colors", given.suffixColors);
    flag("--raw", o.raw);
    flag("--ansi", o.ansi);
    flag("--view", o.view);
    flag("--fit", o.fit);
    value("--seed", given.seed);
    flag("--stats", o.stats);
    flag("--print-prefs", o.printPrefs);
    flag("-h,--help", o.help);
    flag("--version", o.version);
    app.add_option("text", o.words);

    // CLI11 takes the next argument for "--opt=" with nothing after "=";
    // here it is the empty value, as a shell user means it. A flag with "="
    // is kept from CLI11, which would take "--raw=" for "--raw" and an
    // empty word of text; it is refused below, after --help has had its say.
    // CLI11 also wants the arguments last to first.
    std::vector<std::string> reversed;
    std::optional<std::string> flagWithValue;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        optionsEnded = optionsEnded || arg == "--";
        const std::size_t equals = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, equals);
        if (!optionsEnded && equals != std::string::npos &&
            std::find(flagNames.begin(), flagNames.end(), name) != flagNames.end()) {
            flagWithValue = flagWithValue.value_or(std::string(name));
        } else if (!optionsEnded && arg.size() > 3 && arg.starts_with("--") &&
                   equals == arg.size() - 1) {
            reversed.push_back(arg.substr(0, arg.size() - 1));
            reversed.emplace_back();
        } else {
            reversed.push_back(arg);
        }
    }
    std::reverse(reversed.begin(), reversed.end());
    // When the line cannot be read to its end, --help and --version still
    // count wherever they stand before "--" (CLI11 sets nothing then).
    const auto asks = [&args](std::string_view a, std::string_view b) {
        for (const std::string& arg : args) {
            if (arg == "--") {
                break;
            }
            if (arg == a || arg == b) {
                return true;
            }
        }
        return false;
    };
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        o.help = asks("-h", "--help");
        o.version = !o.help && asks("--version", "--version");
        if (o.help || o.version) {
            return o;
        }
        const std::string what = e.what();
        if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) == nullptr) {
            refuse(shown(what));
        }
        // CLI11 says "--method: 1 required TEXT missing".
        refuse("option " + what.substr(0, what.find(':')) + " needs a value");
    }
    if (o.help || o.version) {
        return o;
    }
    if (flagWithValue) {
        refuse("option " + *flagWithValue + " takes no value");
    }
    for (const std::string& extra : app.remaining()) {
        if (extra != "--") {
            refuse("unknown option " + shown(extra.substr(0, extra.find('='))));
        }
    }
    take(given.method, o.method, methodArg, "--method");
    take(given.prefixMethod, o.prefixMethod, methodArg, "--prefix-method");
    take(given.suffixMethod, o.suffixMethod, methodArg, "--suffix-method");
    take(given.seed, o.seed, seedArg, "--seed");
    take(given.prefix, o.prefix, affixArg, "--prefix");
    take(given.suffix, o.suffix, affixArg, "--suffix");
    if (given.colors) {
        o.colors = colorsArg("--colors", *given.colors, 3);
    }
    if (given.prefixColors) {
        o.prefixColors = colorsArg("--prefix-colors", *given.prefixColors, 2);
    }
    if (given.suffixColors) {
        o.suffixColors = colorsArg("--suffix-colors", *given.suffixColors, 2);
    }
    o.prefsFile = given.prefs;
    return o;
}
