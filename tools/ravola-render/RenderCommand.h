#pragma once

#include "RavolaSettings.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// The command-line renderer: prints for each line exactly what the main window
// would put on the clipboard, or shows colour-code strings in terminal colours.
class RenderCommand final {
public:
    RenderCommand() = delete;

    // Runs with the arguments after the program name. Reads lines from `in`
    // when no text is given, through its buffer, so a buffer that syncs the
    // output before waiting for input keeps no answer back. Returns the exit
    // status: 0 on success, 1 when `out` refuses bytes or `in` throws
    // std::system_error (a closed pipe, EPIPE, says nothing), 2 for bad usage
    // or input (one line on `err` names the problem).
    // `--version` alone prints "ravola-render " and `version`.
    static int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, std::string_view version = "");

    // The terminal form of a colour-code string as the preview label draws
    // it: 24-bit SGR colours, SGR 39 for the default colour, control
    // characters shown as U+FFFD, and a reset at the end.
    static std::string toAnsi(const std::u16string& colorCodeString);

    static const char* const USAGE;
};
