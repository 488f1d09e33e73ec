#pragma once

// The C runtime's start-up for a windowed program: keeps the command line's
// words for CrtArguments, works out the command-line tail and the
// show-window value, calls the program's entry with this module's handle and
// returns the entry's result as the exit status.

#include "WinTypes.h"

#include <string>

class CrtStartup final {
public:
    using Entry = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandTail, int show);

    CrtStartup() = delete;

    static int run(int argc, char** argv, Entry entry);

    // The command line as one string: the words joined by blanks, a word
    // with a blank or nothing in it in double quotes.
    static std::string commandLine(int argc, char** argv);
    // What follows the program name: a quoted name up to and including its
    // closing quote, an unquoted one up to the first character at or below
    // the blank, then any characters at or below the blank.
    static std::string commandTail(const std::string& commandLine);
};
