/*
 * Checks that ForwardingPeer over ComponentPeer passes each call to the core's member function of
 * the same name, with arguments and return values intact. RecordingCore appends one line per call
 * to a shared log, with enough of the arguments to tell calls apart. The test makes every call
 * through a ComponentPeer reference and compares the log with the expected list, in order. Two
 * static_asserts check that the peer builds from the core's constructor arguments and keeps a
 * protected constructor out of reach.
 */
#include "ForwardingPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

// A backend's core that writes down each call it gets.
class RecordingCore {
public:
    // The log is held by reference and must outlive the core.
    explicit RecordingCore(std::vector<std::string>& log) : log_(log) {}

    void attachTo(ComponentPeer&) { note("attachTo"); }
    void setGeometry(Rect b) {
        note("setGeometry " + std::to_string(b.x) + " " + std::to_string(b.y) + " " +
             std::to_string(b.width) + " " + std::to_string(b.height));
    }
    void setVisible(bool v) { note("setVisible " + std::to_string(v)); }
    void setEnabled(bool e) { note("setEnabled " + std::to_string(e)); }
    bool isEnabled() const {
        note("isEnabled");
        return true;
    }
    void setFont(const Font& f) { note("setFont " + std::to_string(f.getSize())); }
    void repaint() { note("repaint"); }
    void setFocusKind(FocusKind k) { note("setFocusKind " + std::to_string(static_cast<int>(k))); }
    void requestFocus() { note("requestFocus"); }
    bool hasFocus() const {
        note("hasFocus");
        return true;
    }
    void setTabSuccessor(ComponentPeer&) { note("setTabSuccessor"); }
    void setAccessibleName(const std::u16string& n) {
        note("setAccessibleName " + std::to_string(n.size()));
    }
    void setAccessibleDescription(const std::u16string& d) {
        note("setAccessibleDescription " + std::to_string(d.size()));
    }
    void announce(AccessibleChange c, const std::u16string& before) {
        note("announce " + std::to_string(static_cast<int>(c)) + " " +
             std::to_string(before.size()));
    }
    // The offset of (1, 2) shows that the core's answer is what the peer returns: (10, 20) becomes
    // (9, 18).
    Point fromScreen(Point p) const {
        note("fromScreen");
        return {p.x - 1, p.y - 2};
    }

private:
    // note is const so that the const queries can log too. It writes through the log reference.
    void note(std::string call) const { log_.push_back(std::move(call)); }

    std::vector<std::string>& log_;
};

// A core that only the backend's own peer classes may build on.
class GuardedCore : public RecordingCore {
protected:
    explicit GuardedCore(std::vector<std::string>& log) : RecordingCore(log) {}
};

// The peer is built from the core's constructor arguments, here the log.
static_assert(std::is_constructible_v<ForwardingPeer<ComponentPeer, RecordingCore>,
                                      std::vector<std::string>&>);
static_assert(
    !std::is_constructible_v<ForwardingPeer<ComponentPeer, GuardedCore>, std::vector<std::string>&>,
    "a core's protected constructor stays protected in the peer");

TEST(ForwardingPeer, EveryCallReachesTheCoresFunctionOfTheSameName) {
    std::vector<std::string> log;
    ForwardingPeer<ComponentPeer, RecordingCore> forwarding(log);
    ComponentPeer& peer = forwarding;
    peer.attachTo(peer);
    peer.setGeometry({1, 2, 3, 4});
    peer.setVisible(true);
    peer.setEnabled(false);
    EXPECT_TRUE(peer.isEnabled());
    peer.setFont(Font(u"Serif", Font::BOLD, 17));
    peer.repaint();
    peer.setFocusKind(FocusKind::TabAndClick);
    peer.requestFocus();
    EXPECT_TRUE(peer.hasFocus());
    peer.setTabSuccessor(peer);
    peer.setAccessibleName(u"név");
    peer.setAccessibleDescription(u"leírás");
    peer.announce(AccessibleChange::Text, u"régi");
    const Point local = peer.fromScreen({10, 20});
    EXPECT_EQ(local.x, 9);
    EXPECT_EQ(local.y, 18);
    // Bools print as 1 and 0. FocusKind::TabAndClick is 2 and AccessibleChange::Text is 4. The
    // text lengths count UTF-16 units: "név" is 3, "leírás" 6 and "régi" 4.
    const std::vector<std::string> expected = {
        "attachTo",
        "setGeometry 1 2 3 4",
        "setVisible 1",
        "setEnabled 0",
        "isEnabled",
        "setFont 17",
        "repaint",
        "setFocusKind 2",
        "requestFocus",
        "hasFocus",
        "setTabSuccessor",
        "setAccessibleName 3",
        "setAccessibleDescription 6",
        "announce 4 4",
        "fromScreen",
    };
    EXPECT_EQ(log, expected);
}

} // namespace
