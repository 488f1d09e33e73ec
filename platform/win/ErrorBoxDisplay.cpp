/*
 * Shows a message box's text. The text always goes to standard error with each CR LF turned into
 * LF. When DISPLAY is set and a helper program is named, that program is also spawned with the
 * text and caption as its two arguments and waited for.
 */
#include "ErrorBoxDisplay.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

// Drops only the CR of a CR LF pair: "a\r\nb" becomes "a\nb", while a lone CR stays.
std::string withLineFeeds(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (p[0] == '\r' && p[1] == '\n') {
            continue;
        }
        out.push_back(*p);
    }
    return out;
}

void runHelper(const std::string& helper, const std::string& text, const std::string& caption) {
    std::string program = helper;
    std::string textArgument = text;
    std::string captionArgument = caption;
    char* argv[] = {program.data(), textArgument.data(), captionArgument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return;
    }
    int status = 0;
    // Retries only when interrupted, so the caller blocks until the helper has exited.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

void ErrorBoxDisplay::show(const char* text, const char* caption, const std::string& helper) {
    const std::string body = withLineFeeds(text != nullptr ? text : "");
    std::fprintf(stderr, "%s\n", body.c_str());
    std::fflush(stderr);
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        return;
    }
    if (!helper.empty()) {
        runHelper(helper, body, caption != nullptr ? caption : "Error");
    }
}
