#include "RenderCommand.h"

#include "ChatComposer.h"
#include "ColorSlots.h"
#include "ColorString.h"
#include "PreferencesFile.h"
#include "RvRender.h"
#include "Utf8.h"

#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>

const char* const RenderCommand::USAGE =
    "Usage: ravola-render [OPTIONS] [--] [TEXT...]\n"
    "Colours a chat line exactly as Ravola does and prints the result.\n"
    "The TEXT words, joined with single spaces, are one line; without TEXT every\n"
    "line of standard input is one line and gives one line of output.\n"
    "\n"
    "State: the main window's initial state, then ravola.ini of the working\n"
    "directory, then the options below.\n"
    "  --prefs FILE            read FILE instead of ./ravola.ini\n"
    "  --no-prefs              read no preferences file\n"
    "  --method N              colouring method of the line (0 to 5; any integer)\n"
    "  --colors C1[,C2[,C3]]   colours 1 to 3 of the line\n"
    "  --prefix TEXT           the prefix (a leading \"/me \" stays uncoloured)\n"
    "  --prefix-method N       colouring method of the prefix\n"
    "  --prefix-colors C1[,C2] colours 1 and 2 of the prefix\n"
    "  --suffix TEXT           the suffix\n"
    "  --suffix-method N       colouring method of the suffix\n"
    "  --suffix-colors C1[,C2] colours 1 and 2 of the suffix\n"
    "A colour is a name (WHITE, LIGHTGRAY, GRAY, DARKGRAY, BLACK, RED, PINK, ORANGE,\n"
    "YELLOW, GREEN, MAGENTA, CYAN, BLUE), a hexadecimal number such as FF8000, or\n"
    "DEFAULT to keep the current colour.\n"
    "\n"
    "Output:\n"
    "  (default)               the text Ravola puts on the clipboard for the line\n"
    "  --raw                   only the coloured line: no trimming, no \"/me \" rule,\n"
    "                          no prefix or suffix\n"
    "  --ansi                  show the result in 24-bit terminal colours\n"
    "  --view                  the input is colour-code text already; show it as --ansi\n"
    "  --stats                 after each line, its UTF-8 size and the characters the\n"
    "                          length limit dropped, on standard error\n"
    "  --print-prefs           print the resolved state as ravola.ini and exit\n"
    "  -h, --help              show this help and exit\n"
    "\n"
    "Exit status: 0 on success, 2 for bad usage or input.\n";

namespace {

constexpr const char* kProgram = "ravola-render";

// A problem with the command line or the input: exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A colour given on the command line; nothing means DEFAULT (keep).
using ColorArg = std::optional<Color>;

struct Options {
    std::optional<std::string> prefsFile;
    bool noPrefs = false;
    std::optional<std::int32_t> method, prefixMethod, suffixMethod;
    std::vector<ColorArg> colors, prefixColors, suffixColors;
    std::optional<std::u16string> prefix, suffix;
    bool raw = false, ansi = false, view = false, stats = false, printPrefs = false, help = false;
    std::vector<std::string> words;
};

std::u16string utf8Arg(const std::string& value, const std::string& what) {
    std::optional<std::u16string> text = Utf8::decode(value);
    if (!text) {
        throw UsageError(what + " is not valid UTF-8");
    }
    return std::move(*text);
}

std::int32_t methodArg(const std::string& option, const std::string& value) {
    const std::optional<std::int32_t> method =
        PreferencesFile::parseInt32(utf8Arg(value, "the value of " + option));
    if (!method) {
        throw UsageError("unreadable method for " + option + ": '" + value +
                         "' (a decimal integer is needed)");
    }
    return *method;
}

std::vector<ColorArg> colorsArg(const std::string& option, const std::string& value,
                                std::size_t most) {
    std::vector<ColorArg> colors;
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = value.find(',', begin);
        const std::string item =
            value.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        const std::u16string name = utf8Arg(item, "a colour of " + option);
        const std::optional<Color> color = ColorString::parseColorName(name);
        bool isDefault = false;
        if (!color) {
            std::string upper = item;
            for (char& c : upper) {
                c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
            }
            isDefault = upper == "DEFAULT";
            if (!isDefault) {
                throw UsageError("unreadable colour for " + option + ": '" + item + "'");
            }
        }
        colors.push_back(color);
        if (comma == std::string::npos) {
            break;
        }
        begin = comma + 1;
    }
    if (colors.size() > most) {
        throw UsageError(option + " takes at most " + std::to_string(most) + " colours");
    }
    return colors;
}

std::u16string affixArg(const std::string& option, const std::string& value) {
    std::u16string text = utf8Arg(value, "the value of " + option);
    if (text.find_first_of(u"\r\n") != std::u16string::npos) {
        // The preferences file keeps one line per setting.
        throw UsageError("the value of " + option + " cannot contain a line break");
    }
    return text;
}

Options parseArgs(const std::vector<std::string>& args) {
    Options o;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            o.words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (const std::size_t eq = arg.find('=');
            arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        auto value = [&]() -> std::string {
            if (inlineValue) {
                return *inlineValue;
            }
            if (i + 1 >= args.size()) {
                throw UsageError("option " + name + " needs an argument");
            }
            return args[++i];
        };
        auto flag = [&](bool& target) {
            if (inlineValue) {
                throw UsageError("option " + name + " takes no argument");
            }
            target = true;
        };
        if (name == "-h" || name == "--help") {
            flag(o.help);
        } else if (name == "--raw") {
            flag(o.raw);
        } else if (name == "--ansi") {
            flag(o.ansi);
        } else if (name == "--view") {
            flag(o.view);
        } else if (name == "--stats") {
            flag(o.stats);
        } else if (name == "--print-prefs") {
            flag(o.printPrefs);
        } else if (name == "--no-prefs") {
            flag(o.noPrefs);
        } else if (name == "--prefs") {
            o.prefsFile = value();
        } else if (name == "--method") {
            o.method = methodArg(name, value());
        } else if (name == "--prefix-method") {
            o.prefixMethod = methodArg(name, value());
        } else if (name == "--suffix-method") {
            o.suffixMethod = methodArg(name, value());
        } else if (name == "--colors") {
            o.colors = colorsArg(name, value(), 3);
        } else if (name == "--prefix-colors") {
            o.prefixColors = colorsArg(name, value(), 2);
        } else if (name == "--suffix-colors") {
            o.suffixColors = colorsArg(name, value(), 2);
        } else if (name == "--prefix") {
            o.prefix = affixArg(name, value());
        } else if (name == "--suffix") {
            o.suffix = affixArg(name, value());
        } else {
            throw UsageError("unknown option " + name);
        }
    }
    return o;
}

void applyColors(const std::vector<ColorArg>& given, RavolaSettings& settings, std::size_t first) {
    for (std::size_t k = 0; k < given.size(); ++k) {
        if (given[k]) {
            settings.color[first + k] = *given[k];
        }
    }
}

RavolaSettings resolveSettings(const Options& o) {
    RavolaSettings settings;
    if (!o.noPrefs) {
        const std::filesystem::path path =
            o.prefsFile ? std::filesystem::path(*o.prefsFile) : PreferencesFile::FILENAME;
        std::string error;
        const PreferencesFile::LoadStatus status = PreferencesFile::load(path, settings, &error);
        if (status == PreferencesFile::LoadStatus::Unreadable) {
            throw UsageError("cannot read the preferences file: " + error);
        }
        if (status == PreferencesFile::LoadStatus::Missing && o.prefsFile) {
            throw UsageError("cannot read the preferences file " + *o.prefsFile + ": no such file");
        }
    }
    if (o.method) {
        settings.rendMode = *o.method;
    }
    if (o.prefixMethod) {
        settings.preRendMode = *o.prefixMethod;
    }
    if (o.suffixMethod) {
        settings.postRendMode = *o.suffixMethod;
    }
    applyColors(o.colors, settings, ColorSlots::LINE);
    applyColors(o.prefixColors, settings, ColorSlots::PREFIX);
    applyColors(o.suffixColors, settings, ColorSlots::SUFFIX);
    if (o.prefix) {
        settings.prefix = *o.prefix;
    }
    if (o.suffix) {
        settings.postfix = *o.suffix;
    }
    return settings;
}

// Renders lines with one resolved state; the prefix and suffix are rendered
// once, as the window renders them once when its state is set.
class LineRenderer final {
public:
    LineRenderer(const Options& o, const RavolaSettings& s)
        : options_(o), settings_(s),
          prefix_(ChatComposer::renderPrefix(s.prefix, s.preRendMode, s.color)),
          suffix_(ChatComposer::renderSuffix(s.postfix, s.postRendMode, s.color)) {}

    void process(const std::u16string& line, std::ostream& out, std::ostream& err) const {
        std::u16string result;
        std::int32_t droppedPrefix = 0, droppedLine = 0, droppedSuffix = 0;
        if (options_.view) {
            result = line;
        } else if (options_.raw) {
            RvRender::Outcome outcome =
                RvRender::mainRenderCounted(line, settings_.rendMode, settings_.color);
            result = std::move(outcome.text);
            droppedLine = outcome.dropped;
        } else if (const auto composed = ChatComposer::composeLine(
                       line, prefix_.text, settings_.rendMode, settings_.color, suffix_.text)) {
            result = composed->clipboard;
            droppedPrefix = prefix_.dropped;
            droppedLine = composed->dropped;
            droppedSuffix = suffix_.dropped;
        }
        const std::string bytes = Utf8::encode(result);
        if (options_.ansi || options_.view) {
            out << RenderCommand::toAnsi(result) << '\n';
        } else {
            out << bytes << '\n';
        }
        out.flush();
        if (options_.stats) {
            err << bytes.size() << " bytes; dropped: prefix " << droppedPrefix << ", line "
                << droppedLine << ", suffix " << droppedSuffix << '\n';
            err.flush();
        }
    }

private:
    const Options& options_;
    const RavolaSettings& settings_;
    ChatComposer::Rendered prefix_;
    ChatComposer::Rendered suffix_;
};

} // namespace

std::string RenderCommand::toAnsi(const std::u16string& colorCodeString) {
    std::u16string shown;
    std::optional<Color> current; // the terminal starts in its default colour
    auto sgr = [](const std::optional<Color>& color) {
        if (!color) {
            return std::string("\x1b[39m");
        }
        return "\x1b[38;2;" + std::to_string(color->red) + ";" + std::to_string(color->green) +
               ";" + std::to_string(color->blue) + "m";
    };
    std::string out;
    for (const ColorString::Run& run : ColorString::readRuns(colorCodeString)) {
        if (run.color != current) {
            out += sgr(run.color);
            current = run.color;
        }
        std::u16string piece = run.text;
        // Control characters from the text must not steer the terminal.
        for (char16_t& c : piece) {
            if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
                c = u'\uFFFD';
            }
        }
        out += Utf8::encode(piece);
    }
    out += "\x1b[0m";
    return out;
}

int RenderCommand::run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err) {
    try {
        const Options options = parseArgs(args);
        if (options.help) {
            out << USAGE;
            return 0;
        }
        const RavolaSettings settings = resolveSettings(options);
        if (options.printPrefs) {
            out << PreferencesFile::serialize(settings);
            return 0;
        }
        const LineRenderer renderer(options, settings);
        if (!options.words.empty()) {
            std::string joined = options.words.front();
            for (std::size_t k = 1; k < options.words.size(); ++k) {
                joined += ' ';
                joined += options.words[k];
            }
            renderer.process(utf8Arg(joined, "the text"), out, err);
            return 0;
        }
        std::string line;
        for (long number = 1; std::getline(in, line); ++number) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            const std::optional<std::u16string> text = Utf8::decode(line);
            if (!text) {
                throw UsageError("line " + std::to_string(number) +
                                 " of the input is not valid UTF-8");
            }
            renderer.process(*text, out, err);
        }
        return 0;
    } catch (const UsageError& e) {
        out.flush();
        err << kProgram << ": " << e.what() << '\n';
        return 2;
    }
}
