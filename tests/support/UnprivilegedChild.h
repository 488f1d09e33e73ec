#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Runs a part of a test in a process of its own, as a user without
// privileges: the test's own user, or the user 65534 when the test runs as
// root, who may read and write anything. The part says whether it did what
// it should and what it saw, as text, which comes back through a pipe.
class UnprivilegedChild final {
public:
    UnprivilegedChild() = delete;

    struct Ending {
        bool exited = false; // else it was killed, or never started
        // 0: done; 1: the part said no; 2: no unprivileged user to become;
        // 3: what it saw was not sent.
        int status = -1;
        std::string told;
    };

    static Ending run(const std::function<bool(std::string& told)>& part) {
        Ending ending;
        int answer[2];
        if (::pipe(answer) != 0) {
            return ending;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(answer[0]);
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                ::_exit(2);
            }
            std::string told;
            const bool done = part(told);
            const bool sent =
                ::write(answer[1], told.data(), told.size()) == static_cast<ssize_t>(told.size());
            ::_exit(done ? (sent ? 0 : 3) : 1);
        }
        ::close(answer[1]);
        char buffer[512];
        for (ssize_t got; child > 0 && (got = ::read(answer[0], buffer, sizeof buffer)) > 0;) {
            ending.told.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(answer[0]);
        int status = 0;
        if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
            ending.exited = true;
            ending.status = WEXITSTATUS(status);
        }
        return ending;
    }
};
