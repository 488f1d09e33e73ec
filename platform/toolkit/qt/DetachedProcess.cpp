#include "DetachedProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

extern char** environ;

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor final {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }
    void reset() {
        if (fd >= 0) {
            close(fd);
        }
        fd = -1;
    }

private:
    int fd;
};

// The spawn's settings: a new session, no blocked signals, and the default
// action for the signals a caller may ignore or catch.
class SpawnAttributes final {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int s : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGCHLD}) {
            sigaddset(&defaults, s);
        }
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                  POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &attributes; }

private:
    posix_spawnattr_t attributes;
};

// The child's descriptors: standard input and output from the given ends,
// standard error to /dev/null, everything else closed.
class SpawnFiles final {
public:
    SpawnFiles(int input, int output) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    }
    ~SpawnFiles() { posix_spawn_file_actions_destroy(&actions); }
    SpawnFiles(const SpawnFiles&) = delete;
    SpawnFiles& operator=(const SpawnFiles&) = delete;

    const posix_spawn_file_actions_t* get() const { return &actions; }

private:
    posix_spawn_file_actions_t actions;
};

} // namespace

std::optional<std::string> DetachedProcess::start(const std::string& program,
                                                  std::string_view input,
                                                  std::chrono::milliseconds wait) {
    // Standard input is a socket, so writing to a helper that has gone
    // raises no SIGPIPE (MSG_NOSIGNAL); standard output is a pipe.
    int inputEnds[2];
    int outputEnds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inputEnds) != 0) {
        return std::nullopt;
    }
    Descriptor toChild(inputEnds[0]);
    Descriptor childInput(inputEnds[1]);
    if (pipe2(outputEnds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    Descriptor fromChild(outputEnds[0]);
    Descriptor childOutput(outputEnds[1]);

    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t child = 0;
    {
        const SpawnFiles files(childInput.get(), childOutput.get());
        const SpawnAttributes attributes;
        if (posix_spawn(&child, path.c_str(), files.get(), attributes.get(), argv, environ) != 0) {
            return std::nullopt;
        }
    }
    childInput.reset();
    childOutput.reset();
    fcntl(toChild.get(), F_SETFL, O_NONBLOCK);

    // Write the input and read the answer until the helper closes its
    // output, within `wait`.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::string answer;
    std::size_t written = 0;
    bool sending = true;
    if (input.empty()) {
        shutdown(toChild.get(), SHUT_WR);
        sending = false;
    }
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt; // the helper runs on unattended
        }
        std::array<pollfd, 2> fds = {pollfd{fromChild.get(), POLLIN, 0},
                                     pollfd{toChild.get(), POLLOUT, 0}};
        const int ready = poll(fds.data(), sending ? 2 : 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            return std::nullopt;
        }
        if (ready <= 0) {
            continue;
        }
        if (sending && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t n =
                send(toChild.get(), input.data() + written, input.size() - written, MSG_NOSIGNAL);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
            }
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
                shutdown(toChild.get(), SHUT_WR);
                sending = false;
            }
        }
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            std::array<char, 256> buffer{};
            const ssize_t n = read(fromChild.get(), buffer.data(), buffer.size());
            if (n == 0) {
                break;
            }
            if (n < 0 && errno != EINTR && errno != EAGAIN) {
                return std::nullopt;
            }
            if (n > 0 && answer.size() < 4096) {
                answer.append(buffer.data(), static_cast<std::size_t>(n));
            }
        }
    }
    // A helper that has already finished is collected now; one that runs on
    // is the system's to collect once the caller has ended.
    int status = 0;
    waitpid(child, &status, WNOHANG);
    return answer;
}
