#pragma once

#include "RavolaSettings.h"
#include "SettingsFolder.h"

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

    // What the program knows besides its arguments.
    struct Setup {
        std::string_view version;
        // The settings file read unless --prefs or --no-prefs says otherwise
        // (SettingsFolder: the user's folder of an installed copy, the
        // working directory of a build-tree copy); empty, with the reason
        // in `prefsProblem`, when an installed copy finds no user's folder.
        std::filesystem::path prefsFile = "ravola.ini";
        std::string prefsProblem;

        // The settings file in the folder that `place` names, or its
        // problem when it has one.
        static Setup in(std::string_view version, const SettingsFolder::Place& place);
    };

    // Runs with the arguments after the program name. Reads lines from `in`
    // when no text is given, through its buffer, so a buffer that syncs the
    // output before waiting for input keeps no answer back. Returns the exit
    // status: 0 on success, 1 when `out` refuses bytes or `in` throws
    // std::system_error (a closed pipe, EPIPE, says nothing), 2 for bad usage
    // or input (one line on `err` names the problem). With --stats, `err`
    // is output as well: a write or final flush it refuses gives 1.
    // `--version` prints "ravola-render " and the setup's version.
    static int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, const Setup& setup);
    // The same with a build-tree copy's setup and no version.
    static int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);
    // A program's whole run over its standard streams' buffers: `run`, then
    // the last of standard error flushed; a flush that fails (nowhere left
    // to report it) turns a success into status 1.
    static int runOn(const std::vector<std::string>& args, std::streambuf& in, std::streambuf& out,
                     std::streambuf& err, const Setup& setup);

    // The --help text, naming the settings file this copy reads.
    static std::string usage(const Setup& setup);
};
