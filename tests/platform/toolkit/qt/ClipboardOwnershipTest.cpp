#include "ClipboardOwnership.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Problem = ClipboardOwnership::Problem;

// An X server of the test's own (Xvfb, started with `options`), named by
// DISPLAY while it runs.
class TestServer final {
public:
    explicit TestServer(const std::vector<std::string>& options) {
        if (const char* display = std::getenv("DISPLAY")) {
            before = display;
        }
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        // -noreset: the server would reset when its last client leaves and
        // drop the connections that come in meanwhile.
        std::vector<std::string> words = {"Xvfb",       "-displayfd", std::to_string(ready[1]),
                                          "-noreset",   "-screen",    "0",
                                          "320x240x24", "-nolisten",  "tcp"};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        server = fork();
        if (server == 0) {
            close(ready[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(ready[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(ready[0]);
        if (!number.empty()) {
            setenv("DISPLAY", (':' + number).c_str(), 1);
        }
        started = !number.empty();
    }
    ~TestServer() {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        if (before) {
            setenv("DISPLAY", before->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool started = false;

private:
    pid_t server = -1;
    std::optional<std::string> before; // DISPLAY before
};

// A client of the test server, closed when it goes out of scope.
using Client = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

Client connect() {
    return Client(xcb_connect(nullptr, nullptr), &xcb_disconnect);
}

template <typename T> std::unique_ptr<T, decltype(&std::free)> reply(T* r) {
    return {r, &std::free};
}

xcb_window_t root(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto r = reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : XCB_NONE;
}

// A window of `c` that hears of changes to its properties.
xcb_window_t window(xcb_connection_t* c) {
    const xcb_window_t w = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, 0, w, root(c), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    return w;
}

// The server's time now: that of a change to a property of `w`.
xcb_timestamp_t serverTime(xcb_connection_t* c, xcb_window_t w) {
    xcb_change_property(c, XCB_PROP_MODE_APPEND, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(c);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const bool change = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
        const xcb_timestamp_t time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
        std::free(event);
        if (change) {
            return time;
        }
    }
    return XCB_CURRENT_TIME;
}

// `c` takes the CLIPBOARD with window `w` at the server's time now, which
// it returns.
xcb_timestamp_t copy(xcb_connection_t* c, xcb_window_t w) {
    const xcb_timestamp_t time = serverTime(c, w);
    xcb_set_selection_owner(c, w, atom(c, "CLIPBOARD"), time);
    reply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // done by now
    return time;
}

// The window named `name` among the root's children.
xcb_window_t named(xcb_connection_t* c, const std::string& name) {
    const auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, root(c)), nullptr));
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const auto title = reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 100),
            nullptr));
        if (title && std::string(static_cast<const char*>(xcb_get_property_value(title.get())),
                                 static_cast<std::size_t>(
                                     xcb_get_property_value_length(title.get()))) == name) {
            return children[i];
        }
    }
    return XCB_NONE;
}

TEST(ClipboardOwnershipTest, KnowsSinceWhenTheProgramOwnsTheClipboard) {
    const TestServer server({});
    ASSERT_TRUE(server.started);
    const Client own = connect();
    const Client other = connect();
    const ClipboardOwnership::Start start = ClipboardOwnership::follow(own.get(), "Ravola");
    ASSERT_NE(start.ownership, nullptr);
    ClipboardOwnership& ownership = *start.ownership;
    EXPECT_EQ(ownership.ownedSince(), std::nullopt); // nobody's

    const xcb_window_t mine = window(own.get());
    const xcb_window_t theirs = window(other.get());
    const xcb_timestamp_t first = copy(own.get(), mine);
    EXPECT_EQ(ownership.ownedSince(), first);
    copy(other.get(), theirs);
    EXPECT_EQ(ownership.ownedSince(), std::nullopt);
    // The program copies again, a little later: the newer time counts.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const xcb_timestamp_t again = copy(own.get(), mine);
    EXPECT_GT(again, first);
    EXPECT_EQ(ownership.ownedSince(), again);
    EXPECT_FALSE(ownership.lost());
}

TEST(ClipboardOwnershipTest, SeesWhetherAClipboardManagerRuns) {
    const TestServer server({});
    ASSERT_TRUE(server.started);
    const Client program = connect();
    const Client manager = connect();
    EXPECT_FALSE(ClipboardOwnership::managerRuns(program.get()));
    const xcb_window_t w = window(manager.get());
    xcb_set_selection_owner(manager.get(), w, atom(manager.get(), "CLIPBOARD_MANAGER"),
                            serverTime(manager.get(), w));
    // A round trip: the server has taken the selection before the program
    // asks (requests of two clients reach it in no fixed order).
    reply(xcb_get_input_focus_reply(manager.get(), xcb_get_input_focus(manager.get()), nullptr));
    EXPECT_TRUE(ClipboardOwnership::managerRuns(program.get()));
    EXPECT_FALSE(ClipboardOwnership::managerRuns(nullptr));
}

// The server drops the follower's client (as `xkill` does): the connection
// is lost, its descriptor stays readable, and the follower says so.
TEST(ClipboardOwnershipTest, TellsWhenTheServerDropsItsConnection) {
    const TestServer server({});
    ASSERT_TRUE(server.started);
    const Client own = connect();
    const Client other = connect();
    const ClipboardOwnership::Start start = ClipboardOwnership::follow(own.get(), "Ravola");
    ASSERT_NE(start.ownership, nullptr);
    ClipboardOwnership& ownership = *start.ownership;
    copy(own.get(), window(own.get()));
    ASSERT_TRUE(ownership.ownedSince());

    const xcb_window_t follower = named(other.get(), "Ravola clipboard follower");
    ASSERT_NE(follower, XCB_NONE);
    xcb_kill_client(other.get(), follower);
    xcb_flush(other.get());
    pollfd readable{ownership.descriptor(), POLLIN, 0};
    ASSERT_EQ(poll(&readable, 1, 10000), 1); // a guard, not a measure
    ownership.catchUp();
    EXPECT_TRUE(ownership.lost());
    EXPECT_EQ(ownership.ownedSince(), std::nullopt);
    EXPECT_EQ(ClipboardOwnership::reason(Problem::Lost),
              "the X server closed the connection that followed who owns it");
}

TEST(ClipboardOwnershipTest, SaysThatTheServerLacksXFixes) {
    const TestServer server({"-extension", "XFIXES"});
    ASSERT_TRUE(server.started);
    const Client own = connect();
    const ClipboardOwnership::Start start = ClipboardOwnership::follow(own.get(), "Ravola");
    EXPECT_EQ(start.ownership, nullptr);
    EXPECT_EQ(start.problem, Problem::NoXFixes);
}

// Every client that the server takes is in use: the follower's connection
// is refused, and that is the reason given, not a missing XFixes.
TEST(ClipboardOwnershipTest, SaysThatTheServerRefusedItsConnection) {
    const TestServer server({"-maxclients", "64"});
    ASSERT_TRUE(server.started);
    const Client own = connect();
    std::vector<Client> others;
    while (others.size() < 100) {
        Client c = connect();
        if (xcb_connection_has_error(c.get()) != 0) {
            break;
        }
        others.push_back(std::move(c));
    }
    ASSERT_LT(others.size(), 100U);
    const ClipboardOwnership::Start start = ClipboardOwnership::follow(own.get(), "Ravola");
    EXPECT_EQ(start.ownership, nullptr);
    EXPECT_EQ(start.problem, Problem::NoConnection);
    EXPECT_EQ(ClipboardOwnership::reason(start.problem),
              "the X server did not accept a second connection, which follows who owns it");
}

TEST(ClipboardOwnershipTest, NeedsTheProgramsConnection) {
    const ClipboardOwnership::Start start = ClipboardOwnership::follow(nullptr, "Ravola");
    EXPECT_EQ(start.ownership, nullptr);
    EXPECT_EQ(start.problem, Problem::NoDisplay);
}

} // namespace
