#include "DetachedProcess.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The processes whose parent is this one: the helpers started so far.
std::vector<pid_t> children() {
    std::vector<pid_t> found;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const std::size_t end = line.rfind(')');
        if (end == std::string::npos) {
            continue;
        }
        std::istringstream rest(line.substr(end + 1));
        std::string state;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == getpid()) {
            found.push_back(static_cast<pid_t>(std::stoi(name)));
        }
    }
    return found;
}

// Each test writes its helper programs (shell scripts) into a folder of its
// own; a helper that runs on waits until the test creates "stop". The test
// ends every helper it started before the folder goes: each runs in a
// session of its own, so ending its process group ends what it started too.
class DetachedProcessTest : public ::testing::Test {
protected:
    void TearDown() override {
        stop();
        for (const pid_t helper : children()) {
            kill(-helper, SIGKILL);
            kill(helper, SIGKILL);
            waitpid(helper, nullptr, 0);
        }
        EXPECT_TRUE(children().empty()) << "a helper outlived its test";
    }

    std::string helper(const std::string& name, const std::string& body) {
        const fs::path path = dir / name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }
    std::string waitForStop() const {
        return "while [ ! -e '" + (dir / "stop").string() + "' ]; do sleep 0.05; done\n";
    }
    void stop() const { ScratchFolder::write(dir / "stop", ""); }

    ScratchFolder scratch{"ravola-detached"};
    const fs::path dir = scratch.path();
};

TEST_F(DetachedProcessTest, HandsTheInputOverAndReturnsTheAnswer) {
    const std::string echo = helper("echo", "cat\n");
    EXPECT_EQ(DetachedProcess::start(echo, "one line", milliseconds(10000)), "one line");
    EXPECT_EQ(DetachedProcess::start(echo, "", milliseconds(10000)), "");
    // More than a socket buffer holds at once.
    std::string large(300 * 1024, 'x');
    large.back() = 'y';
    const auto answer = DetachedProcess::start(echo, large, milliseconds(10000));
    ASSERT_TRUE(answer);
    // The answer is capped; what arrives is the start of the input.
    EXPECT_GE(answer->size(), 4096u);
    EXPECT_EQ(answer->find_first_not_of('x'), std::string::npos);
}

TEST_F(DetachedProcessTest, ReturnsOnceTheOutputClosesWhileTheHelperRunsOn) {
    const std::string keeper = helper("keeper", "read -r _ _ _ _ _ session _ < /proc/$$/stat\n"
                                                "echo \"$$ $session $(readlink /proc/$$/fd/2)\"\n"
                                                "exec >/dev/null\n" +
                                                    waitForStop());
    const auto answer = DetachedProcess::start(keeper, "", milliseconds(10000));
    ASSERT_TRUE(answer);
    std::istringstream in(*answer);
    int pid = 0;
    int session = 0;
    std::string errors;
    in >> pid >> session >> errors;
    EXPECT_EQ(kill(pid, 0), 0) << "the helper still runs";
    EXPECT_EQ(session, pid) << "in a session of its own";
    EXPECT_EQ(errors, "/dev/null");
}

TEST_F(DetachedProcessTest, GivesUpOnAHelperThatKeepsItsOutputOpen) {
    const std::string silent = helper("silent", waitForStop());
    EXPECT_EQ(DetachedProcess::start(silent, "text", milliseconds(200)), std::nullopt);
}

TEST_F(DetachedProcessTest, AMissingProgramGivesNothing) {
    EXPECT_EQ(DetachedProcess::start((dir / "absent").string(), "text", milliseconds(1000)),
              std::nullopt);
}

TEST_F(DetachedProcessTest, AHelperThatEndsWithoutReadingRaisesNoSignal) {
    // The helper closes its input before it answers, so the caller still
    // has input to write to a closed socket; were SIGPIPE raised, it would
    // end this test program.
    const std::string quick = helper("quick", "exec 0<&-\nsleep 0.2\necho done\n");
    const std::string large(1024 * 1024, 'x');
    EXPECT_EQ(DetachedProcess::start(quick, large, milliseconds(10000)), "done\n");
}

} // namespace
