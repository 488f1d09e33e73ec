/*
 * Runs the command: parses the arguments, resolves the settings from the window's initial state, a
 * preferences file and the options, then renders either the joined TEXT words as one line or each
 * line of the input read by LineReader. LineRenderer holds the prefix and suffix rendered once,
 * along with growable buffers reused from line to line. Each line takes one of three paths: a long
 * line shown slice by slice in terminal form, a method-0 line copied as bytes, or a decode to
 * UTF-16, a render or compose, and an encode to UTF-8 or terminal codes. Usage errors and bad
 * UTF-8 end with status 2, failed writes or reads with 1.
 */
#include "RenderCommand.h"

#include "AnsiText.h"
#include "ChatComposer.h"
#include "ColorSlots.h"
#include "LineReader.h"
#include "PreferencesFile.h"
#include "RenderOptions.h"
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

namespace {

constexpr const char* kProgram = "ravola-render";

using UsageError = RenderOptions::UsageError;
using ColorArg = RenderOptions::ColorArg;

// Entry k goes to slot first + k; an entry with no value keeps that slot's current colour.
void applyColors(const std::vector<ColorArg>& given, RavolaSettings& settings, std::size_t first) {
    for (std::size_t k = 0; k < given.size(); ++k) {
        if (given[k]) {
            settings.color[first + k] = *given[k];
        }
    }
}

RavolaSettings resolveSettings(const RenderOptions& o, const RenderCommand::Setup& setup) {
    RavolaSettings settings;
    if (!o.noPrefs) {
        // Without --prefs, and with no settings folder found, the run stops here unless --no-prefs
        // was given.
        if (!o.prefsFile && setup.prefsFile.empty()) {
            throw UsageError("cannot find the window's settings: " + setup.prefsProblem +
                             " (give --prefs FILE or --no-prefs)");
        }
        // The name is UTF-8 (on Windows too, where the arguments are
        // converted so): the path is made from it as such.
        const std::filesystem::path path =
            o.prefsFile
                ? std::filesystem::path(std::u8string(o.prefsFile->begin(), o.prefsFile->end()))
                : setup.prefsFile;
        std::string error;
        // load fills settings from the file; error is read only when the file was unreadable.
        const PreferencesFile::LoadStatus status = PreferencesFile::load(path, settings, &error);
        if (status == PreferencesFile::LoadStatus::Unreadable) {
            throw UsageError("cannot read the preferences file: " + error);
        }
        // A missing default file leaves the initial state as it is; only a file named with --prefs
        // must exist.
        if (status == PreferencesFile::LoadStatus::Missing && o.prefsFile) {
            throw UsageError("cannot read the preferences file " + *o.prefsFile + ": no such file");
        }
    }
    // The options are applied after the file, so each one given overrides what the file set.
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
    // Writes straight to the stream buffer, so an exception thrown by writeOut reaches the caller
    // as it is, while a short count from any other buffer becomes OutputFailed.
    if (out.rdbuf() == nullptr || out.rdbuf()->sputn(bytes.data(), size) != size) {
        throw OutputFailed();
    }
}

void finish(std::ostream& out) {
    // pubsync reports a failed flush as -1; a throwing buffer propagates its own exception
    // instead.
    if (out.rdbuf() == nullptr || out.rdbuf()->pubsync() == -1) {
        throw OutputFailed();
    }
}

struct Counts {
    std::uint64_t bytes = 0;
    // Bytes count the UTF-8 output; the three dropped counts come from the render results.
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
    // The prefix and suffix are rendered once, from the shade seed's prefix and suffix draws;
    // their UTF-8 forms serve the copy and long-line paths, which never render them again.
    LineRenderer(const RenderOptions& o, const RavolaSettings& s)
        : options_(o), settings_(s), shades_{o.seed},
          prefix_(ChatComposer::renderPrefix(s.prefix, s.preRendMode, s.color, shades_.prefix())),
          suffix_(ChatComposer::renderSuffix(s.postfix, s.postRendMode, s.color, shades_.suffix())),
          prefixBytes_(Utf8::encode(prefix_.text)), suffixBytes_(Utf8::encode(suffix_.text)) {}

    // Renders line `number` (its bytes, and for a long line the units after
    // them) and writes the result; false when its bytes are not UTF-8.
    bool process(const LineReader::Line& line, std::uint64_t number, std::ostream& out,
                 std::ostream& err) {
        std::string_view bytes = line.bytes;
        // composed is the default clipboard form: neither --raw nor --view.
        const bool composed = !options_.raw && !options_.view;
        if (composed) {
            // A long line's rest was trimmed by the reader.
            bytes = ChatComposer::trimmed(bytes, line.restUnits == 0);
        }
        // Example: with --view, a 20000-byte line exceeds kSliceBytes (16384) and goes slice by
        // slice; a 100-byte line takes the paths below.
        if ((options_.view || (options_.ansi && settings_.rendMode == 0)) &&
            bytes.size() > kSliceBytes) {
            // A long line shown whole goes to the terminal slice by slice.
            if (!Utf8::utf16Length(bytes) || !line.restValid) {
                return false;
            }
            showLongLine(bytes, composed, out, err);
            return true;
        }
        if (settings_.rendMode == 0 && !options_.ansi && !options_.view) {
            // Method 0 copies the line: its bytes go out as they came, with
            // no trip through UTF-16 and no copy of a long line.
            const std::optional<std::uint64_t> units = Utf8::utf16Length(bytes);
            if (!units || !line.restValid) {
                return false;
            }
            // copyLine declines when the body would not keep method 0, and the line then falls
            // through to the render.
            if (copyLine(bytes, *units, composed, out, err)) {
                return true;
            }
        }
        // text_ is sized at one unit per byte, which is enough because no UTF-8 sequence gives
        // more UTF-16 units than it has bytes.
        const char16_t* end = Utf8::decodeTo(bytes, grown(text_, bytes.size()));
        if (end == nullptr || !line.restValid) {
            return false;
        }
        std::u16string_view text(text_.data(), static_cast<std::size_t>(end - text_.data()));
        Counts counts;
        const std::span<const Color> colors(settings_.color);
        // result_ is grown to composeRoom's figure for this text and the rendered prefix and
        // suffix, and the render writes through a raw cursor into it.
        char16_t* cursor =
            grown(result_, ChatComposer::composeRoom(text.size(),
                                                     prefix_.text.size() + suffix_.text.size()));
        if (options_.view) {
            cursor = std::copy(text.begin(), text.end(), cursor);
        } else if (options_.raw) {
            // Passes the line's full length, the head plus the units the reader counted, so the
            // render knows how long the line is even though only its head is held.
            const RvRender::Written written =
                RvRender::renderTo(cursor, text, text.size() + line.restUnits, settings_.rendMode,
                                   colors, lineTuning(number));
            cursor = written.end;
            counts.line = written.dropped;
        } else if (!text.empty()) {
            const RvRender::Written written = ChatComposer::composeTo(
                cursor, text, text.size() + line.restUnits, prefix_.text, settings_.rendMode,
                colors, suffix_.text, lineTuning(number));
            cursor = written.end;
            counts.line = written.dropped;
            counts.prefix = prefix_.dropped;
            counts.suffix = suffix_.dropped;
        }
        const std::u16string_view result(result_.data(),
                                         static_cast<std::size_t>(cursor - result_.data()));
        std::string_view output;
        if (options_.ansi || options_.view) {
            // The extra byte leaves room for the newline.
            char* const start = grown(bytes_, AnsiText::room(result.size()) + 1);
            char* const stop = AnsiText::writeTo(result, start);
            *stop = '\n';
            output = std::string_view(start, static_cast<std::size_t>(stop - start) + 1);
            // The terminal form carries escape codes, so its clipboard size is found apart, by
            // encoding into scratch_, and only when --stats asks for it.
            if (options_.stats) {
                counts.bytes = encodedSize(result);
            }
        } else {
            // Three bytes per unit is enough: a single unit encodes to at most 3 bytes, and a
            // surrogate pair, two units, to 4.
            char* const start = grown(bytes_, 3 * result.size() + 1);
            char* const stop = Utf8::encodeTo(result, start);
            *stop = '\n';
            output = std::string_view(start, static_cast<std::size_t>(stop - start) + 1);
            // The newline is not counted.
            counts.bytes = output.size() - 1;
        }
        put(out, output);
        count(err, counts);
        return true;
    }

    // The sums over all lines, after the last.
    void writeTotal(std::ostream& err, std::uint64_t lines) const {
        // Example: 1 gives "total of 1 line: ", 3 gives "total of 3 lines: ".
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
        // The pieces as UTF-8, in ChatComposer's order; --raw has the body only.
        const ChatComposer::Pieces<char> parts =
            composed ? ChatComposer::pieces(bytes, prefixBytes_, suffixBytes_)
                     : ChatComposer::Pieces<char>{{}, bytes, {}};
        // Units the pieces in front took of the line ("/me ", ASCII) are
        // not the body's.
        if (units - (bytes.size() - parts.body.size()) < 2) {
            return false;
        }
        Counts counts;
        // The pieces in front are written in order, and an empty one is skipped.
        for (const std::string_view piece : parts.before) {
            if (!piece.empty()) {
                put(out, piece);
                counts.bytes += piece.size();
            }
        }
        put(out, parts.body);
        if (!parts.after.empty()) {
            put(out, parts.after);
        }
        put(out, "\n");
        // The body and after-piece bytes are counted here, once all of them have been written.
        counts.bytes += parts.body.size() + parts.after.size();
        if (composed) {
            counts.prefix = prefix_.dropped;
            counts.suffix = suffix_.dropped;
        }
        count(err, counts);
        return true;
    }

    // A long line in its terminal form, with memory for a slice of it only:
    // --view shows the line, --ansi in method 0 the line between the prefix
    // and suffix.
    void showLongLine(std::string_view bytes, bool composed, std::ostream& out, std::ostream& err) {
        // One AnsiText takes every piece and slice of the line in turn, appending to slice_; only
        // the last call, for the after piece, passes true.
        AnsiText shown;
        Counts counts;
        // The pieces as UTF-8, in ChatComposer's order; --view has the body only.
        const ChatComposer::Pieces<char> parts =
            composed ? ChatComposer::pieces(bytes, prefixBytes_, suffixBytes_)
                     : ChatComposer::Pieces<char>{{}, bytes, {}};
        if (composed) {
            counts.prefix = prefix_.dropped;
            counts.suffix = suffix_.dropped;
        }
        // slice_ holds the pieces in front and then one slice at a time, so memory stays near
        // kSliceBytes however long the body is.
        slice_.clear();
        for (const std::string_view piece : parts.before) {
            shown.appendPart(Utf8::fromUtf8(piece), false, slice_);
            counts.bytes += piece.size();
        }
        std::string_view body = parts.body;
        counts.bytes += body.size() + parts.after.size();
        while (!body.empty()) {
            // Each slice is cut back to a character boundary so no character is split between two
            // decodes. Example: a 4-byte character starting at byte 16382 moves whole into the
            // next slice.
            const std::size_t take = Utf8::characterBoundary(body.substr(0, kSliceBytes));
            const char16_t* end = Utf8::decodeTo(body.substr(0, take), grown(text_, take));
            shown.appendPart(
                std::u16string_view(text_.data(), static_cast<std::size_t>(end - text_.data())),
                false, slice_);
            // Each slice goes out as soon as it is converted, so only one is held at a time.
            put(out, slice_);
            slice_.clear();
            body.remove_prefix(take);
        }
        shown.appendPart(Utf8::fromUtf8(parts.after), true, slice_);
        slice_ += '\n';
        put(out, slice_);
        count(err, counts);
    }

    void count(std::ostream& err, const Counts& counts) {
        // Without --stats, neither the per-line figures nor the totals are kept.
        if (options_.stats) {
            writeCounts(err, counts);
            total_.bytes += counts.bytes;
            total_.prefix += counts.prefix;
            total_.line += counts.line;
            total_.suffix += counts.suffix;
        }
    }

    // The render of line `number`. Only the line's gradient is fitted; the
    // prefix and suffix render as in the window.
    RvRender::Tuning lineTuning(std::uint64_t number) const {
        // The shades depend on the line's number, and only fit is taken from the options.
        RvRender::Tuning t = shades_.line(number);
        t.fit = options_.fit;
        return t;
    }

    // The buffer with room for `size` elements at least; it only grows, so
    // it is cleared and filled no more than once.
    template <class T> static T* grown(std::vector<T>& buffer, std::size_t size) {
        // Example: a buffer of 100 asked for 150 grows to 200; an empty one asked for 10 grows to
        // 64.
        if (buffer.size() < size || buffer.empty()) {
            // Never empty: its data is then a real address, not null.
            buffer.resize(std::max({size, 2 * buffer.size(), std::size_t{64}}));
        }
        return buffer.data();
    }

    std::uint64_t encodedSize(std::u16string_view result) {
        // The same three bytes per unit as the plain output, so the encode always fits.
        char* const start = grown(scratch_, 3 * result.size());
        return static_cast<std::uint64_t>(Utf8::encodeTo(result, start) - start);
    }

    // Held by reference: the options and settings must outlive the renderer, as they do in run.
    const RenderOptions& options_;
    const RavolaSettings& settings_;
    // Declared before prefix_ and suffix_, because their initializers draw from it.
    ChatComposer::ShadeSeed shades_;
    ChatComposer::Rendered prefix_;
    ChatComposer::Rendered suffix_;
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

std::string RenderCommand::usage(const Setup& setup) {
    // Shows the settings path this copy reads: a relative path gets "./" in front, and when no
    // folder was found, the reason is shown instead.
    const std::string reads = setup.prefsFile.empty()         ? "none, " + setup.prefsProblem
                              : setup.prefsFile.is_relative() ? "./" + setup.prefsFile.string()
                                                              : setup.prefsFile.string();
    return "Usage: ravola-render [OPTIONS] [--] [TEXT...]\n"
           "Colours a chat line exactly as the Ravola window does and prints the result.\n"
           "The TEXT words, joined with single spaces, are one line; without TEXT every\n"
           "line of standard input is one line and gives one line of output.\n"
           "\n"
           "State: the window's initial state, then the window's settings file, then the\n"
           "options below. The settings file is ravola.ini of the folder the window works\n"
           "in: for an installed copy $XDG_DATA_HOME/ravola/ravola.ini (by default\n"
           "~/.local/share/ravola/ravola.ini), for a copy run from its build folder\n"
           "ravola.ini of the working directory. This copy reads: " +
           reads +
           "\n"
           "  --prefs FILE            read FILE instead\n"
           "  --no-prefs              read no settings file\n"
           "  --method N              colouring method of the line: 0 none (the line as\n"
           "                          typed), 1 to 5 the window's five methods; any other\n"
           "                          integer acts as 1\n"
           "  --colors C1[,C2[,C3]]   colours 1 to 3 of the line\n"
           "  --prefix TEXT           the prefix (a leading \"/me \" stays uncoloured)\n"
           "  --prefix-method N       colouring method of the prefix\n"
           "  --prefix-colors C1[,C2] colours 1 and 2 of the prefix\n"
           "  --suffix TEXT           the suffix\n"
           "  --suffix-method N       colouring method of the suffix\n"
           "  --suffix-colors C1[,C2] colours 1 and 2 of the suffix\n"
           "A colour is a name (WHITE, LIGHTGRAY, GRAY, DARKGRAY, BLACK, RED, PINK, ORANGE,\n"
           "YELLOW, GREEN, MAGENTA, CYAN, BLUE), six hexadecimal digits RRGGBB or #RRGGBB\n"
           "such as FF8000, or DEFAULT to keep the current colour. Every option takes its\n"
           "value as --opt VALUE or --opt=VALUE.\n"
           "\n"
           "Output:\n"
           "  (default)               the text Ravola puts on the clipboard for the line:\n"
           "                          a leading \"/me \", the coloured prefix, line and\n"
           "                          suffix; each of the three is held to 999 bytes of\n"
           "                          UTF-8 of its own (a colour code counts 8, the one\n"
           "                          code of method 1 comes on top), but method 0\n"
           "                          keeps its text whole\n"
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
           "  --version               print the version and exit\n"
           "\n"
           "Output is written in blocks, but whenever no more input is waiting everything\n"
           "so far is written first, so a program that sends a line and waits for its\n"
           "answer gets it at once.\n"
           "\n"
           "Exit status: 0 on success; 1 when the output (standard output, or standard\n"
           "error with --stats) cannot be written or the input cannot be read (the reason\n"
           "on standard error); 2 for bad usage or input. A line of standard input that is\n"
           "not valid UTF-8 ends the run with status 2: every line before it has been\n"
           "written, that line and the lines after it have not.\n";
}

RenderCommand::Setup RenderCommand::Setup::in(std::string_view version,
                                              const SettingsFolder::Place& place) {
    Setup s;
    s.version = version;
    // With a problem, no file is set; resolveSettings then requires --prefs or --no-prefs and
    // reports the problem.
    if (!place.problem.empty()) {
        s.prefsFile.clear();
        s.prefsProblem = place.problem;
    } else {
        s.prefsFile = place.folder / PreferencesFile::FILENAME;
    }
    return s;
}

int RenderCommand::run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err) {
    // Runs with a default-constructed Setup.
    return run(args, in, out, err, Setup{});
}

int RenderCommand::runOn(const std::vector<std::string>& args, std::streambuf& in,
                         std::streambuf& out, std::streambuf& err, const Setup& setup) {
    // The streams only wrap the given buffers; put and finish call those buffers directly, so
    // writeOut failures reach run as exceptions.
    std::istream input(&in);
    std::ostream output(&out);
    std::ostream errors(&err);
    int status = run(args, input, output, errors, setup);
    try {
        // Standard error is synced again whatever run returned, because run syncs it only with
        // --stats or when it reports. A throw here turns success into 1 and keeps any other
        // status.
        err.pubsync();
    } catch (...) {
        status = status == 0 ? 1 : status;
    }
    return status;
}

int RenderCommand::run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err, const Setup& setup) {
    // report never throws: a failure on standard error is swallowed, and the returned status alone
    // tells the outcome.
    auto report = [&err](const std::string& message) {
        try {
            put(err, std::string(kProgram) + ": " + message + "\n");
            finish(err);
        } catch (...) {
            // Standard error is gone as well; the exit status still tells.
        }
    };
    try {
        try {
            // Help and version need no settings; --print-prefs prints them only after they are
            // resolved, and no line is read in any of these three cases.
            const RenderOptions options = RenderOptions::parse(args);
            if (options.help) {
                put(out, usage(setup));
                finish(out);
                return 0;
            }
            if (options.version) {
                put(out, std::string(kProgram) + " " + std::string(setup.version) + "\n");
                finish(out);
                return 0;
            }
            const RavolaSettings settings = resolveSettings(options, setup);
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
            } else {
                // Lines that copy their text (method 0, --view) are held
                // whole; any other line needs only its head.
                LineReader::Options reading;
                reading.whole = options.view || settings.rendMode == 0;
                reading.trimmed = !options.raw && !options.view;
                LineReader reader(*in.rdbuf(), reading);
                LineReader::Line line;
                std::uint64_t number = 0;
                // Each line is rendered as soon as it is read, because its bytes are valid only
                // until the next call to next.
                while (reader.next(line)) {
                    ++number;
                    if (!renderer.process(line, number, out, err)) {
                        // Every line before this one has already been written; the UsageError
                        // handler flushes them out.
                        throw UsageError("line " + std::to_string(number) +
                                         " of the input is not valid UTF-8");
                    }
                }
                if (options.stats) {
                    renderer.writeTotal(err, number);
                }
            }
            finish(out);
            if (options.stats) {
                finish(err); // the figures asked for are output as well
            }
            return 0;
        } catch (const UsageError& e) {
            // finish can itself throw OutputFailed or std::system_error, and the outer handlers
            // turn either into status 1 without running report here.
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
