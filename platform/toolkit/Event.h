#pragma once

#include "Color.h"

#include <string>

class Component;

// One input or notification record. Mouse coordinates are in the target's own
// coordinates; as an unconsumed event travels to the container they are
// shifted into the container's coordinates.
struct Event final {
    // Event ids.
    static constexpr int WINDOW_DESTROY = 201;
    static constexpr int KEY_PRESS = 401;
    static constexpr int KEY_RELEASE = 402;
    static constexpr int KEY_ACTION = 403;
    static constexpr int KEY_ACTION_RELEASE = 404;
    static constexpr int MOUSE_DOWN = 501;
    static constexpr int MOUSE_UP = 502;
    static constexpr int MOUSE_MOVE = 503;
    static constexpr int MOUSE_ENTER = 504;
    static constexpr int MOUSE_EXIT = 505;
    static constexpr int MOUSE_DRAG = 506;
    static constexpr int ACTION_EVENT = 1001;

    // Key codes: characters use their own code; these are the special keys.
    static constexpr int BACK_SPACE = 8;
    static constexpr int TAB = 9;
    static constexpr int ENTER = 10;
    static constexpr int ESCAPE = 27;
    static constexpr int DELETE = 127;
    // Key codes of key actions (id 403).
    static constexpr int HOME = 1000;
    static constexpr int END = 1001;
    static constexpr int PGUP = 1002;
    static constexpr int PGDN = 1003;
    static constexpr int UP = 1004;
    static constexpr int DOWN = 1005;
    static constexpr int LEFT = 1006;
    static constexpr int RIGHT = 1007;
    static constexpr int F1 = 1008; // F1 to F12 are 1008 to 1019

    // Modifier bits.
    static constexpr int SHIFT_MASK = 1;
    static constexpr int CTRL_MASK = 2;
    static constexpr int META_MASK = 4;
    static constexpr int ALT_MASK = 8;

    Component* target = nullptr;
    int id = 0;
    std::u16string arg;
    Color color{}; // the argument of events that carry a colour
    int x = 0;
    int y = 0;
    int key = 0;
    int modifiers = 0;
    int clickCount = 0;
};
