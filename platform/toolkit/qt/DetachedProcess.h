#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Starts a helper program that is to outlive the caller: in a session of its
// own, with `input` on its standard input, its standard error on /dev/null
// and no other descriptor of the caller. The caller waits only until the
// helper closes its standard output (or ends), not for it to end.
class DetachedProcess final {
public:
    DetachedProcess() = delete;

    // What the helper wrote before it closed its standard output; nothing
    // when it could not be started or kept the output open beyond `wait`
    // (it then runs on unattended). Never raises SIGPIPE in the caller.
    static std::optional<std::string> start(const std::string& program, std::string_view input,
                                            std::chrono::milliseconds wait);
};
