/*
 * Tests ChatText's line history by sending real keys through the driver to a field held in a
 * RecordingWindow, then reading the field text and the events that the window recorded. Enter
 * fires an action with the line and stores it; Up and Down walk the stored lines, and only the
 * arrow keys that the history cannot act on pass on to the window as key actions. The field keeps
 * its text after Enter, so the tests empty it themselves as the window would.
 */
#include "ChatText.h"

#include "ToolkitDriver.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::u16string lineText(int i) {
    const std::string s = "line " + std::to_string(i);
    // Widening each byte to one char16_t is correct here only because the text is ASCII.
    return std::u16string(s.begin(), s.end());
}

// The main window's input line, driven with real keys.
struct FieldScene {
    FieldScene() : field(window.add(std::make_unique<ChatText>())) {
        window.reshape(0, 0, 300, 80);
        field.reshape(5, 24, 280, 24);
        window.show();
    }
    void type(const std::u16string& text) { drive().type(field, text); }
    void enter() { drive().key(field, Event::ENTER); }
    void up() { drive().key(field, Event::UP); }
    void down() { drive().key(field, Event::DOWN); }
    // Sets the text directly instead of typing it, then Enter stores it exactly as a typed line
    // would be.
    void enterLine(const std::u16string& text) {
        field.setText(text);
        enter();
    }
    // The texts of the action events that reached the window.
    std::vector<std::u16string> actions() const {
        std::vector<std::u16string> out;
        for (const auto& e : window.only({Event::ACTION_EVENT})) {
            out.push_back(e.arg);
        }
        return out;
    }
    // True if any key action that reached the window carries this key.
    bool windowSawKey(int key) const {
        for (const auto& e : window.only({Event::KEY_ACTION})) {
            if (e.key == key) {
                return true;
            }
        }
        return false;
    }

    RecordingWindow window;
    ChatText& field;
};

TEST(ChatText, NewFieldPassesArrowsOn) {
    FieldScene s;
    // With nothing stored, neither arrow is used, so both pass on and the field stays empty.
    s.up();
    s.down();
    EXPECT_EQ(s.field.getText(), u"");
    EXPECT_TRUE(s.windowSawKey(Event::UP));
    EXPECT_TRUE(s.windowSawKey(Event::DOWN));
}

TEST(ChatText, UpAndDownWalkTheHistory) {
    FieldScene s;
    s.type(u"one");
    s.enter();
    EXPECT_EQ(s.field.getText(), u"one"); // the window empties the field, not the field
    s.field.setText(u"");
    s.type(u"two");
    s.enter();
    s.field.setText(u"");
    // Trace: Up from the blank line shows two, then one; a third Up is blocked at the oldest line;
    // Down goes back to two, then to the blank line, and a further Down is blocked there.
    const std::vector<std::pair<void (FieldScene::*)(), std::u16string>> steps = {
        {&FieldScene::up, u"two"},   {&FieldScene::up, u"one"}, {&FieldScene::up, u"one"},
        {&FieldScene::down, u"two"}, {&FieldScene::down, u""},  {&FieldScene::down, u""},
    };
    for (const auto& [step, shown] : steps) {
        (s.*step)();
        EXPECT_EQ(s.field.getText(), shown);
    }
    EXPECT_EQ(s.actions(), (std::vector<std::u16string>{u"one", u"two"}));
    // The history's own moves were consumed; only the blocked ones went on.
    EXPECT_EQ(s.window.only({Event::KEY_ACTION}).size(), 2U);
}

TEST(ChatText, AHalfTypedLineAndEditsAreKept) {
    FieldScene s;
    s.enterLine(u"first");
    s.field.setText(u"");
    s.type(u"abc");
    // Up keeps the half-typed "abc" in the blank slot, and the "!" typed onto the recalled line
    // stays with that line until Enter.
    s.up();
    EXPECT_EQ(s.field.getText(), u"first");
    s.type(u"!");
    s.down();
    EXPECT_EQ(s.field.getText(), u"abc");
    s.up();
    EXPECT_EQ(s.field.getText(), u"first!");
    // Enter on a recalled, edited line adds it again as the newest.
    s.enter();
    s.field.setText(u"");
    s.up();
    EXPECT_EQ(s.field.getText(), u"first!");
    s.up();
    EXPECT_EQ(s.field.getText(), u"first!");
}

TEST(ChatText, EmptyEnterIsSwallowedAndSpacesAreALine) {
    FieldScene s;
    // Enter on an empty field sends no action and stores nothing, so the Up after it has no line
    // to show.
    s.enter();
    EXPECT_TRUE(s.actions().empty());
    s.up();
    EXPECT_EQ(s.field.getText(), u"");
    // Two spaces count as a non-empty line and are both sent and stored.
    s.type(u"  ");
    s.enter();
    EXPECT_EQ(s.actions(), (std::vector<std::u16string>{u"  "}));
    s.field.setText(u"");
    s.up();
    EXPECT_EQ(s.field.getText(), u"  ");
}

TEST(ChatText, TheRingKeepsTheLast99Lines) {
    // Both counts exceed the 99 lines the ring keeps, so the oldest lines are dropped in each run.
    for (int entered : {100, 150}) {
        FieldScene s;
        for (int i = 1; i <= entered; ++i) {
            s.enterLine(lineText(i));
        }
        s.field.setText(u"");
        std::vector<std::u16string> recalled;
        for (int i = 0; i < 120; ++i) {
            s.up();
            recalled.push_back(s.field.getText());
        }
        // From the newest back to the 99th newest (the 2nd of 100, the 52nd
        // of 150), then no further.
        EXPECT_EQ(recalled[0], lineText(entered));
        EXPECT_EQ(recalled[98], lineText(entered - 98)) << entered;
        EXPECT_EQ(recalled[119], lineText(entered - 98)) << entered;
    }
}

} // namespace
