/*
 * Turns a test's keys, pointer moves and modifier presses into the messages and input events that
 * the system itself would make, then runs this thread's message loop so that they are handled
 * before the call returns. `key` posts the key messages straight to the target window. Meanwhile
 * it rewrites the thread's keyboard state so that the window's handlers see the modifiers as held,
 * and it puts the earlier state back afterwards. `pointer` and `modifiers` go through SendInput,
 * so the system routes them. Every entry ends in `pump`, which dispatches through TranslateMessage
 * and keeps a WM_QUIT for the real loop.
 */
#include "Win32Input.h"

#include "Event.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The key that types `key` on the keyboard, or a character that no key of
// the keyboard layout types.
struct NativeKey {
    // Zero when no key of the layout types the character; `character` then holds it for a lone
    // WM_CHAR.
    UINT virtualKey = 0;
    bool extended = false; // one of the keys of the extended block
    int shifts = 0;        // the modifiers (Event's masks) that the layout needs
    char16_t character = 0;
};

// Named keys map to fixed virtual keys, with the extended flag on the navigation block. Function
// keys map by offset. Anything else is treated as a UTF-16 character and looked up with VkKeyScanW
// in the thread's layout.
NativeKey nativeKey(int key) {
    switch (key) {
    case Event::ENTER:
        return {VK_RETURN};
    case Event::ESCAPE:
        return {VK_ESCAPE};
    case Event::BACK_SPACE:
        return {VK_BACK};
    case Event::TAB:
        return {VK_TAB};
    case Event::DELETE:
        return {VK_DELETE, true};
    case Event::HOME:
        return {VK_HOME, true};
    case Event::END:
        return {VK_END, true};
    case Event::PGUP:
        return {VK_PRIOR, true};
    case Event::PGDN:
        return {VK_NEXT, true};
    case Event::UP:
        return {VK_UP, true};
    case Event::DOWN:
        return {VK_DOWN, true};
    case Event::LEFT:
        return {VK_LEFT, true};
    case Event::RIGHT:
        return {VK_RIGHT, true};
    default:
        break;
    }
    // Event's codes F1 to F1 + 11 map in order onto VK_F1 to VK_F12, so Event::F1 + 3 gives VK_F1
    // + 3, the F4 key.
    if (key >= Event::F1 && key <= Event::F1 + 11) {
        return {static_cast<UINT>(VK_F1 + (key - Event::F1))};
    }
    const SHORT typed = VkKeyScanW(static_cast<WCHAR>(key));
    // A result of -1, or a low byte of 0xFF, means no key types the character, so it goes out as a
    // character alone.
    if (typed == -1 || LOBYTE(typed) == 0xFF) {
        NativeKey alone;
        alone.character = static_cast<char16_t>(key);
        return alone;
    }
    NativeKey found{LOBYTE(typed)};
    // The high byte's bits 1, 2 and 4 are the Shift, Ctrl and Alt that the layout needs. A high
    // byte of 3 becomes SHIFT_MASK | CTRL_MASK.
    const int state = HIBYTE(typed);
    found.shifts = ((state & 1) != 0 ? Event::SHIFT_MASK : 0) |
                   ((state & 2) != 0 ? Event::CTRL_MASK : 0) |
                   ((state & 4) != 0 ? Event::ALT_MASK : 0);
    return found;
}

using KeyboardState = std::array<BYTE, 256>;

KeyboardState keyboardState() {
    KeyboardState state{};
    // The thread's 256 key bytes, where a set high bit (0x80) means the key is down.
    GetKeyboardState(state.data());
    return state;
}

void setKeyboardState(KeyboardState state) {
    SetKeyboardState(state.data());
}

// `state` with the modifier keys of `modifiers` down and the others up.
KeyboardState holding(KeyboardState state, int modifiers) {
    // Sets or clears only the high bit, so a key's toggle bit (the low bit) is kept. Each modifier
    // is set under its generic and its left-hand code, so a query by either code agrees; Meta uses
    // the left Windows key alone.
    const auto hold = [&state](bool down, std::initializer_list<int> keys) {
        for (const int k : keys) {
            BYTE& key = state[static_cast<std::size_t>(k)];
            key = static_cast<BYTE>(down ? key | 0x80 : key & ~0x80);
        }
    };
    hold((modifiers & Event::SHIFT_MASK) != 0, {VK_SHIFT, VK_LSHIFT});
    hold((modifiers & Event::CTRL_MASK) != 0, {VK_CONTROL, VK_LCONTROL});
    hold((modifiers & Event::ALT_MASK) != 0, {VK_MENU, VK_LMENU});
    hold((modifiers & Event::META_MASK) != 0, {VK_LWIN});
    return state;
}

} // namespace

// A WM_QUIT met on the way is posted again at the end, for the loop that it
// was meant for.
void Win32Input::pump() {
    MSG message;
    bool quit = false;
    WPARAM status = 0;
    // Runs until the queue is empty, so messages that the handlers post during this turn are
    // handled in the same call.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quit = true;
            status = message.wParam;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (quit) {
        PostQuitMessage(static_cast<int>(status));
    }
}

void Win32Input::key(HWND target, int key, int modifiers) {
    const KeyboardState before = keyboardState();
    const NativeKey native = nativeKey(key);
    // Without a key there are no key messages. The lParam of 1 is a repeat count of one.
    if (native.virtualKey == 0) {
        // As an input method hands over a character: a WM_CHAR of its own.
        setKeyboardState(holding(before, modifiers));
        PostMessageW(target, WM_CHAR, native.character, 1);
        pump();
        setKeyboardState(before);
        return;
    }
    // The layout's own shifts join the caller's. Ctrl with a character that needs Shift holds
    // both.
    const int held = modifiers | native.shifts;
    // Alt without Ctrl makes the system's key messages.
    const bool system = (held & Event::ALT_MASK) != 0 && (held & Event::CTRL_MASK) == 0;
    const UINT scan = MapVirtualKeyW(native.virtualKey, MAPVK_VK_TO_VSC);
    // Repeat count 1 in bits 0 to 15, the scan code in bits 16 to 23, bit 24 for an extended key,
    // bit 29 for a key pressed with Alt. An Up arrow with Alt gives 1 | scan << 16 | 1 << 24 | 1
    // << 29.
    const std::uint32_t down =
        1u | (scan << 16) | (native.extended ? 1u << 24 : 0u) | (system ? 1u << 29 : 0u);
    const std::uint32_t up = down | 3u << 30; // it was down, and goes up

    KeyboardState state = holding(before, held);
    // The key itself reads as down while its down message is handled.
    state[native.virtualKey] |= 0x80;
    setKeyboardState(state);
    PostMessageW(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, native.virtualKey,
                 static_cast<LPARAM>(down));
    // Pumping here, while the modifiers are still held, lets TranslateMessage make the WM_CHAR
    // with the same state.
    pump();
    state[native.virtualKey] &= static_cast<BYTE>(~0x80);
    setKeyboardState(state);
    // A handler of the key down may have destroyed the window, for example by closing a dialog;
    // then no key up is posted.
    if (IsWindow(target)) {
        PostMessageW(target, system ? WM_SYSKEYUP : WM_KEYUP, native.virtualKey,
                     static_cast<LPARAM>(up));
        pump();
    }
    // Restores the state read at the start, so no modifier stays down after the call.
    setKeyboardState(before);
}

void Win32Input::pointer(POINT screen, std::initializer_list<DWORD> buttons) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // Absolute positions count 65536 across the screen: the least one that
    // falls on the pixel.
    const auto scaled = [](LONG pixel, int across) {
        // With a screen 1920 pixels wide, pixel 100 gives (6553600 + 1919) / 1920 = 3414, which
        // rounds 3413.33 up.
        return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + across - 1) / across);
    };
    std::vector<DWORD> events(buttons);
    if (events.empty()) {
        // A button flag of zero leaves only the move and absolute flags.
        events.push_back(0); // a move alone
    }
    std::vector<INPUT> inputs;
    for (const DWORD button : events) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = scaled(screen.x, width);
        input.mi.dy = scaled(screen.y, height);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button;
        inputs.push_back(input);
    }
    // All events go in one batch and carry the same position, so each button event happens at the
    // point.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    pump();
}

void Win32Input::modifiers(int modifiers, bool down) {
    std::vector<INPUT> inputs;
    // Masks are checked in the order Shift, Ctrl, Alt, Meta, and the release goes in that same
    // order. With no mask set, nothing is sent or pumped.
    for (const auto& [mask, virtualKey] :
         {std::pair{Event::SHIFT_MASK, VK_SHIFT}, std::pair{Event::CTRL_MASK, VK_CONTROL},
          std::pair{Event::ALT_MASK, VK_MENU}, std::pair{Event::META_MASK, VK_LWIN}}) {
        if ((modifiers & mask) != 0) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = static_cast<WORD>(virtualKey);
            input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
            inputs.push_back(input);
        }
    }
    if (!inputs.empty()) {
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        pump();
    }
}
