/*
 * Checks KeyInput::event, which turns a named key, or the character a key typed, into one Event,
 * together with press or release and the modifier bits. A named key always gives its own code,
 * whatever it typed. Home, End, the page keys, the arrows and the function keys become key
 * actions, and the rest become key presses. An unnamed key that types nothing gives an event whose
 * id and key are 0. KeyInput::function maps 1 to 12 onto the function keys.
 */
#include "KeyInput.h"

#include "HeldModifiers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Named = KeyInput::Named;

struct KeyCase {
    Named key;
    char16_t typed;
    int code;    // the event's key code
    bool action; // a key action (403 / 404) rather than a key press (401 / 402)
};

// Named::None with u'\r' gives 13 while Named::Enter gives 10: the name, not the character,
// decides the code.
TEST(KeyInput, NamedKeysWinOverTheirCharacterAndArrowsAreActions) {
    const std::vector<KeyCase> cases = {
        // The codes that the program's windows and widgets wait for.
        {Named::Enter, u'\r', 10, false},
        {Named::Escape, u'\x1B', 27, false},
        {Named::BackSpace, u'\b', 8, false},
        {Named::Tab, u'\t', 9, false},
        {Named::Delete, u'\x7F', 127, false},
        {Named::Home, u'\0', 1000, true},
        {Named::End, u'\0', 1001, true},
        {Named::PageUp, u'\0', 1002, true},
        {Named::PageDown, u'\0', 1003, true},
        {Named::Up, u'\0', 1004, true},
        {Named::Down, u'\0', 1005, true},
        {Named::Left, u'\0', 1006, true},
        {Named::Right, u'\0', 1007, true},
        {Named::F1, u'\0', 1008, true},
        {Named::F12, u'\0', 1019, true},
        // A key that types something else still gives its own code.
        {Named::Enter, u'\n', 10, false},
        {Named::Up, u'8', 1004, true},
        // Any other key is the character it types.
        {Named::None, u'a', u'a', false},
        {Named::None, u'ő', u'ő', false},
        {Named::None, u'\r', 13, false},
        {Named::None, u'\x1B', 27, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.key) << " typed "
                                        << static_cast<int>(c.typed));
        const Event down = KeyInput::event(c.key, c.typed, true, 0);
        const Event up = KeyInput::event(c.key, c.typed, false, 0);
        EXPECT_EQ(down.key, c.code);
        EXPECT_EQ(up.key, c.code);
        EXPECT_EQ(down.id, c.action ? Event::KEY_ACTION : Event::KEY_PRESS);
        EXPECT_EQ(up.id, c.action ? Event::KEY_ACTION_RELEASE : Event::KEY_RELEASE);
    }
}

TEST(KeyInput, AKeyThatIsNotNamedAndTypesNothingMakesNoEvent) {
    for (const bool press : {true, false}) {
        // Even with Shift held, the result is empty, with id 0 and key 0.
        const Event e = KeyInput::event(Named::None, u'\0', press, Event::SHIFT_MASK);
        EXPECT_EQ(e.id, 0);
        EXPECT_EQ(e.key, 0);
    }
}

TEST(KeyInput, TheModifiersGoWithTheEvent) {
    const int bits = HeldModifiers{true, true, false, false}.bits();
    EXPECT_EQ(KeyInput::event(Named::Tab, u'\t', true, bits).modifiers, bits);
    EXPECT_EQ(KeyInput::event(Named::None, u'x', false, bits).modifiers, bits);
}

TEST(KeyInput, FunctionKeysByNumber) {
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        // Function keys are consecutive: n of 12 gives Event::F1 + 11, which the table above shows
        // as 1008 + 11 = 1019.
        EXPECT_EQ(KeyInput::event(KeyInput::function(n), u'\0', true, 0).key, Event::F1 + n - 1);
    }
    // Numbers outside 1 to 12, zero and negatives included, name no key.
    EXPECT_EQ(KeyInput::function(0), Named::None);
    EXPECT_EQ(KeyInput::function(13), Named::None);
    EXPECT_EQ(KeyInput::function(-1), Named::None);
}

} // namespace
