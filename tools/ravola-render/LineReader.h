#pragma once

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

// Splits input into lines (ended by LF, CR LF, or the end of the input) while
// holding little of each: a line longer than the head limit keeps only its
// first bytes, and the rest is checked for well-formed UTF-8 and counted in
// UTF-16 units as it passes. Memory stays bounded by the head limit and the
// read size, however long a line is, unless whole lines are asked for.
class LineReader final {
public:
    struct Options {
        // Keep every line whole (for output that copies the line).
        bool whole = false;
        // What ChatComposer trims of a typed line is not part of a long line:
        // its head starts after it, its length ends before it.
        bool trimmed = false;
        // Bytes a long line keeps: enough for the units a render reads.
        std::size_t headBytes = 8192;
    };

    // One line. `bytes` is the line without its end and without one final
    // CR, or for a long line its head: then `restUnits` more units (up to the
    // last non-blank one when trimmed) follow it, and `restValid` tells
    // whether their bytes were well-formed UTF-8.
    struct Line {
        std::string_view bytes;
        std::uint64_t restUnits = 0;
        bool restValid = true;
    };

    LineReader(std::streambuf& in, Options options);

    // The next line, or false at the end of the input. The line stays valid
    // until the next call.
    bool next(Line& line);

private:
    bool fill();
    void add(std::string_view bytes);
    void becomeLong();
    void passRest(std::string_view bytes);
    Line finishPending();

    std::streambuf& in_;
    Options options_;
    std::vector<char> chunk_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;

    // The line under way when it spans reads, or the head of a long line.
    std::string pending_;
    bool pendingLine_ = false;
    bool long_ = false;
    // A long line's rest: bytes of a character cut by a read, units so far,
    // units up to the last non-blank one, the last unit, and whether all was
    // well-formed.
    std::string partial_;
    std::u16string scratch_;
    std::uint64_t restUnits_ = 0;
    std::uint64_t restUnitsToLastNonBlank_ = 0;
    char16_t lastUnit_ = 0;
    bool restValid_ = true;
};
