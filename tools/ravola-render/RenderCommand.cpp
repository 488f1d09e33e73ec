#include "RenderCommand.h"

#include "AnsiText.h"
#include "ChatComposer.h"
#include "ColorSlots.h"
#include "ColorString.h"
#include "Colors.h"
#include "LineReader.h"
#include "PreferencesFile.h"
#include "RvRender.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string_view>
#include <system_error>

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
    "  --fit                   the line's gradient (methods 2 to 4) runs exactly from\n"
    "                          its first colour to its last over the characters kept:\n"
    "                          a line longer than the length limit allows gets the\n"
    "                          whole gradient over the characters that fit (without\n"
    "                          --fit it is cut off part way), and no code is written\n"
    "                          for a character that does not fit; the prefix and\n"
    "                          suffix render as without it\n"
    "  --seed N                method 5 draws its random shades from seed N (0 to\n"
    "                          18446744073709551615): the same seed and input give\n"
    "                          the same output on every run and machine; without it\n"
    "                          the shades differ from run to run\n"
    "  --stats                 after each line, its UTF-8 size and the characters the\n"
    "                          length limit dropped, on standard error; after the last\n"
    "                          line of standard input, the totals over all lines\n"
    "  --print-prefs           print the resolved state as ravola.ini and exit\n"
    "  -h, --help              show this help and exit\n"
    "  --version               print the version and exit (given alone)\n"
    "\n"
    "Output is written in blocks, but whenever no more input is waiting everything\n"
    "so far is written first, so a program that sends a line and waits for its\n"
    "answer gets it at once.\n"
    "\n"
    "Exit status: 0 on success; 1 when the output cannot be written or the input\n"
    "cannot be read (the reason on standard error); 2 for bad usage or input. A line\n"
    "of standard input that is not valid UTF-8 ends the run with status 2: every line\n"
    "before it has been written, that line and the lines after it have not.\n";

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
    bool fit = false;
    std::optional<std::uint64_t> seed;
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
        throw UsageError("unreadable seed for " + option + ": '" + value +
                         "' (a whole number from 0 to 18446744073709551615 is needed)");
    }
    return seed;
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
        } else if (name == "--fit") {
            flag(o.fit);
        } else if (name == "--seed") {
            o.seed = seedArg(name, value());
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

// The write that failed on a stream that reports failures by its result.
struct OutputFailed : std::runtime_error {
    OutputFailed() : std::runtime_error("cannot write the output") {}
};

void put(std::ostream& out, std::string_view bytes) {
    const auto size = static_cast<std::streamsize>(bytes.size());
    if (out.rdbuf() == nullptr || out.rdbuf()->sputn(bytes.data(), size) != size) {
        throw OutputFailed();
    }
}

void finish(std::ostream& out) {
    if (out.rdbuf() == nullptr || out.rdbuf()->pubsync() == -1) {
        throw OutputFailed();
    }
}

bool isBlank(char byte) {
    return static_cast<unsigned char>(byte) <= 32;
}

// A rendered prefix or suffix and the characters its budget dropped.
struct Affix {
    std::u16string text;
    std::int64_t dropped = 0;
};

// The prefix or suffix as the window renders it (colours `first` and
// `first + 1` of the seven, then black; a prefix's leading "/me " stays
// uncoloured), with the tuning of a seeded run.
Affix renderAffix(const std::u16string& text, std::int32_t rendMode, const RavolaSettings& s,
                  std::size_t first, bool keepsMe, const RvRender::Tuning& tuning) {
    const std::array<Color, 3> colors{s.color[first], s.color[first + 1], Colors::black};
    Affix affix;
    std::u16string_view rest = text;
    if (keepsMe && rest.size() > 3 && rest.starts_with(ChatComposer::ME)) {
        affix.text = ChatComposer::ME;
        rest.remove_prefix(ChatComposer::ME.size());
    }
    affix.dropped = RvRender::appendRender(affix.text, rest, rest.size(), rendMode, colors, tuning);
    return affix;
}

struct Counts {
    std::uint64_t bytes = 0;
    std::int64_t prefix = 0, line = 0, suffix = 0;
};

void writeCounts(std::ostream& err, const Counts& c) {
    put(err, std::to_string(c.bytes) + " bytes; dropped: prefix " + std::to_string(c.prefix) +
                 ", line " + std::to_string(c.line) + ", suffix " + std::to_string(c.suffix) +
                 "\n");
}

// Bytes of a long line shown at a time.
constexpr std::size_t kSliceBytes = 16384;

// Renders lines with one resolved state, as the main window does for a typed
// line: the prefix and suffix rendered once, as the window renders them once
// when its state is set. Keeps its buffers from line to line.
class LineRenderer final {
public:
    LineRenderer(const Options& o, const RavolaSettings& s)
        : options_(o), settings_(s),
          prefix_(renderAffix(s.prefix, s.preRendMode, s, ColorSlots::PREFIX, true, tuning(0))),
          suffix_(renderAffix(s.postfix, s.postRendMode, s, ColorSlots::SUFFIX, false, tuning(1))),
          prefixBytes_(Utf8::encode(prefix_.text)), suffixBytes_(Utf8::encode(suffix_.text)) {}

    // Renders line `number` (its bytes, and for a long line the units after
    // them) and writes the result; false when its bytes are not UTF-8.
    bool process(const LineReader::Line& line, std::uint64_t number, std::ostream& out,
                 std::ostream& err) {
        std::string_view bytes = line.bytes;
        const bool composed = !options_.raw && !options_.view;
        if (composed) {
            while (!bytes.empty() && isBlank(bytes.front())) {
                bytes.remove_prefix(1);
            }
            while (line.restUnits == 0 && !bytes.empty() && isBlank(bytes.back())) {
                bytes.remove_suffix(1);
            }
        }
        if ((options_.view || (options_.ansi && settings_.rendMode == 0)) &&
            bytes.size() > kSliceBytes) {
            // A long line shown whole goes to the terminal slice by slice.
            const std::optional<std::uint64_t> units = Utf8::utf16Length(bytes);
            if (!units || !line.restValid) {
                return false;
            }
            showLongLine(bytes, *units, composed, out, err);
            return true;
        }
        if (settings_.rendMode == 0 && !options_.ansi && !options_.view) {
            // Method 0 copies the line: its bytes go out as they came, with
            // no trip through UTF-16 and no copy of a long line.
            const std::optional<std::uint64_t> units = Utf8::utf16Length(bytes);
            if (!units || !line.restValid) {
                return false;
            }
            if (copyLine(bytes, *units, composed, out, err)) {
                return true;
            }
        }
        const char16_t* end = Utf8::decodeTo(bytes, grown(text_, bytes.size()));
        if (end == nullptr || !line.restValid) {
            return false;
        }
        std::u16string_view text(text_.data(), static_cast<std::size_t>(end - text_.data()));
        Counts counts;
        const std::span<const Color> colors(settings_.color);
        char16_t* cursor =
            grown(result_, ChatComposer::ME.size() + prefix_.text.size() +
                               RvRender::renderRoom(text.size()) + suffix_.text.size());
        auto append = [&cursor](std::u16string_view piece) {
            cursor = std::copy(piece.begin(), piece.end(), cursor);
        };
        auto render = [&](std::u16string_view body) {
            const RvRender::Written written =
                RvRender::renderTo(cursor, body, body.size() + line.restUnits, settings_.rendMode,
                                   colors, tuning(number + 1));
            cursor = written.end;
            return written.dropped;
        };
        if (options_.view) {
            append(text);
        } else if (options_.raw) {
            counts.line = render(text);
        } else if (!text.empty()) {
            if (text.size() > 3 && text.starts_with(ChatComposer::ME)) {
                append(ChatComposer::ME);
                text.remove_prefix(ChatComposer::ME.size());
            }
            append(prefix_.text);
            counts.line = render(text);
            append(suffix_.text);
            counts.prefix = prefix_.dropped;
            counts.suffix = suffix_.dropped;
        }
        const std::u16string_view result(result_.data(),
                                         static_cast<std::size_t>(cursor - result_.data()));
        std::string_view output;
        if (options_.ansi || options_.view) {
            char* const start = grown(bytes_, AnsiText::room(result.size()) + 1);
            char* const stop = AnsiText::writeTo(result, start);
            *stop = '\n';
            output = std::string_view(start, static_cast<std::size_t>(stop - start) + 1);
            if (options_.stats) {
                counts.bytes = encodedSize(result);
            }
        } else {
            char* const start = grown(bytes_, 3 * result.size() + 1);
            char* const stop = Utf8::encodeTo(result, start);
            *stop = '\n';
            output = std::string_view(start, static_cast<std::size_t>(stop - start) + 1);
            counts.bytes = output.size() - 1;
        }
        put(out, output);
        count(err, counts);
        return true;
    }

    // The sums over all lines, after the last.
    void writeTotal(std::ostream& err, std::uint64_t lines) const {
        put(err, "total of " + std::to_string(lines) + (lines == 1 ? " line: " : " lines: "));
        writeCounts(err, total_);
    }

private:
    // A line in method 0 of `units` UTF-16 units: written as it is when its
    // text (after a leading "/me ") keeps method 0, that is has two units or
    // more; false when it does not and goes through the render.
    bool copyLine(std::string_view bytes, std::uint64_t units, bool composed, std::ostream& out,
                  std::ostream& err) {
        if (composed && bytes.empty()) {
            return false; // nothing to compose: the render path writes the empty line
        }
        const std::string_view me = asciiMe();
        const bool hasMe = composed && units > 3 && bytes.starts_with(me);
        const std::string_view body = hasMe ? bytes.substr(me.size()) : bytes;
        if (units - (hasMe ? me.size() : 0) < 2) {
            return false;
        }
        Counts counts;
        if (hasMe) {
            put(out, me);
        }
        if (composed) {
            put(out, prefixBytes_);
            counts.prefix = prefix_.dropped;
        }
        put(out, body);
        if (composed) {
            put(out, suffixBytes_);
            counts.suffix = suffix_.dropped;
        }
        put(out, "\n");
        counts.bytes = (hasMe ? me.size() : 0) + body.size() +
                       (composed ? prefixBytes_.size() + suffixBytes_.size() : 0);
        count(err, counts);
        return true;
    }

    // A long line in its terminal form, with memory for a slice of it only:
    // --view shows the line, --ansi in method 0 the line between the prefix
    // and suffix.
    void showLongLine(std::string_view bytes, std::uint64_t units, bool composed, std::ostream& out,
                      std::ostream& err) {
        AnsiText shown;
        Counts counts;
        std::u16string front;
        std::u16string_view back;
        std::string_view body = bytes;
        if (composed) {
            if (units > 3 && body.starts_with(asciiMe())) {
                front = ChatComposer::ME;
                body.remove_prefix(asciiMe().size());
            }
            front += prefix_.text;
            back = suffix_.text;
            counts.prefix = prefix_.dropped;
            counts.suffix = suffix_.dropped;
            counts.bytes = (bytes.size() - body.size()) + prefixBytes_.size() + suffixBytes_.size();
        }
        counts.bytes += body.size();
        slice_.clear();
        shown.appendPart(front, false, slice_);
        while (!body.empty()) {
            const std::size_t take = Utf8::characterBoundary(body.substr(0, kSliceBytes));
            const char16_t* end = Utf8::decodeTo(body.substr(0, take), grown(text_, take));
            shown.appendPart(
                std::u16string_view(text_.data(), static_cast<std::size_t>(end - text_.data())),
                false, slice_);
            put(out, slice_);
            slice_.clear();
            body.remove_prefix(take);
        }
        shown.appendPart(back, true, slice_);
        slice_ += '\n';
        put(out, slice_);
        count(err, counts);
    }

    static std::string_view asciiMe() {
        static const std::string me = Utf8::encode(ChatComposer::ME);
        return me;
    }

    void count(std::ostream& err, const Counts& counts) {
        if (options_.stats) {
            writeCounts(err, counts);
            total_.bytes += counts.bytes;
            total_.prefix += counts.prefix;
            total_.line += counts.line;
            total_.suffix += counts.suffix;
        }
    }

    // Render `index` of the run: 0 the prefix, 1 the suffix, 1 + k line k.
    // Only the line's gradient is fitted; the prefix and suffix render as in
    // the window.
    RvRender::Tuning tuning(std::uint64_t index) const {
        RvRender::Tuning t;
        if (options_.seed) {
            t.seed = RvRender::shadeSeed(*options_.seed, index);
        }
        t.fit = options_.fit && index >= 2;
        return t;
    }

    // The buffer with room for `size` elements at least; it only grows, so
    // it is cleared and filled no more than once.
    template <class T> static T* grown(std::vector<T>& buffer, std::size_t size) {
        if (buffer.size() < size || buffer.empty()) {
            // Never empty: its data is then a real address, not null.
            buffer.resize(std::max({size, 2 * buffer.size(), std::size_t{64}}));
        }
        return buffer.data();
    }

    std::uint64_t encodedSize(std::u16string_view result) {
        char* const start = grown(scratch_, 3 * result.size());
        return static_cast<std::uint64_t>(Utf8::encodeTo(result, start) - start);
    }

    const Options& options_;
    const RavolaSettings& settings_;
    Affix prefix_;
    Affix suffix_;
    std::string prefixBytes_;
    std::string suffixBytes_;
    std::vector<char16_t> text_;
    std::vector<char16_t> result_;
    std::vector<char> bytes_;
    std::vector<char> scratch_;
    std::string slice_;
    Counts total_;
};
} // namespace

std::string RenderCommand::toAnsi(const std::u16string& colorCodeString) {
    std::string out;
    AnsiText::append(colorCodeString, out);
    return out;
}

int RenderCommand::run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err, std::string_view version) {
    auto report = [&err](const std::string& message) {
        try {
            put(err, std::string(kProgram) + ": " + message + "\n");
        } catch (...) {
            // Standard error is gone as well; the exit status still tells.
        }
    };
    try {
        try {
            if (args.size() == 1 && args.front() == "--version") {
                put(out, std::string(kProgram) + " " + std::string(version) + "\n");
                finish(out);
                return 0;
            }
            const Options options = parseArgs(args);
            if (options.help) {
                put(out, USAGE);
                finish(out);
                return 0;
            }
            const RavolaSettings settings = resolveSettings(options);
            if (options.printPrefs) {
                put(out, PreferencesFile::serialize(settings));
                finish(out);
                return 0;
            }
            LineRenderer renderer(options, settings);
            if (!options.words.empty()) {
                std::string joined = options.words.front();
                for (std::size_t k = 1; k < options.words.size(); ++k) {
                    joined += ' ';
                    joined += options.words[k];
                }
                if (!renderer.process(LineReader::Line{joined}, 1, out, err)) {
                    throw UsageError("the text is not valid UTF-8");
                }
                finish(out);
                return 0;
            }
            // Lines that copy their text (method 0, --view) are held whole;
            // any other line needs only its head.
            LineReader::Options reading;
            reading.whole = options.view || settings.rendMode == 0;
            reading.trimmed = !options.raw && !options.view;
            LineReader reader(*in.rdbuf(), reading);
            LineReader::Line line;
            std::uint64_t number = 0;
            while (reader.next(line)) {
                ++number;
                if (!renderer.process(line, number, out, err)) {
                    throw UsageError("line " + std::to_string(number) +
                                     " of the input is not valid UTF-8");
                }
            }
            if (options.stats) {
                renderer.writeTotal(err, number);
            }
            finish(out);
            return 0;
        } catch (const UsageError& e) {
            finish(out); // the lines before the fault stay written
            report(e.what());
            return 2;
        }
    } catch (const std::system_error& e) {
        // A reader that went away (a closed pipe) ends the run quietly.
        if (e.code() != std::errc::broken_pipe) {
            report(e.what());
        }
        return 1;
    } catch (const OutputFailed& e) {
        report(e.what());
        return 1;
    }
}
