#pragma once

#include <cstdint>
#include <memory>
#include <optional>

struct xcb_connection_t;

// Who owns the X CLIPBOARD, and since when, followed on an X connection of
// its own through the XFixes extension: the server reports every change of
// owner with the time that the new owner gave. Tells whether the clipboard is
// still this program's and the server time at which the program took it:
// the time with which a helper can take the clipboard over so that the
// server refuses it when any other program has copied since.
class ClipboardOwnership final {
public:
    // Starts following the owner on the display named by DISPLAY; `own` is
    // the program's connection to it, whose windows count as the program's.
    // Nothing when the display cannot be opened or lacks XFixes.
    static std::unique_ptr<ClipboardOwnership> follow(xcb_connection_t* own);
    ~ClipboardOwnership();
    ClipboardOwnership(const ClipboardOwnership&) = delete;
    ClipboardOwnership& operator=(const ClipboardOwnership&) = delete;

    // The descriptor of the connection: readable when reports wait.
    int descriptor() const;
    // Reads the reports that have arrived, without waiting.
    void catchUp();

    // The server time at which a window of the program took the clipboard,
    // while that window still owns it; nothing when another program (or
    // none) owns it, or the change was not seen.
    std::optional<std::uint32_t> ownedSince();

private:
    void take(const void* report);

    ClipboardOwnership(xcb_connection_t* connection, std::uint32_t clipboard,
                       std::uint8_t firstEvent, std::uint32_t ownBase, std::uint32_t ownMask);

    xcb_connection_t* connection;
    std::uint32_t clipboard; // the CLIPBOARD atom
    std::uint8_t firstEvent; // XFixes' first event code
    std::uint32_t ownBase;   // the program's window ids: id & ~ownMask == ownBase
    std::uint32_t ownMask;
    std::uint32_t lastOwner = 0; // the owner of the newest change seen, and its time
    std::uint32_t lastTime = 0;
};
