#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <optional>
#include <string_view>

struct xcb_connection_t;

// Who owns the X CLIPBOARD, and since when, followed on an X connection of
// its own through the XFixes extension: the server reports every change of
// owner with the time that the new owner gave. Tells whether the clipboard is
// still this program's and the server time at which the program took it:
// the time with which a helper can take the clipboard over so that the
// server refuses it when any other program has copied since.
class ClipboardOwnership final {
public:
    // Why the owner is not (or no longer) followed.
    enum class Problem {
        NoDisplay,    // the program has no X connection
        NoConnection, // the X server refused a connection of our own
        NoXFixes,     // the X server lacks the XFixes extension
        Refused,      // the X server refused to report the owner's changes
        Lost,         // the X server closed the connection while it followed
    };
    // The reason as a phrase for a message: "the X server ...".
    static std::string_view reason(Problem problem);

    // The follower, or why there is none.
    struct Start {
        std::unique_ptr<ClipboardOwnership> ownership;
        Problem problem = Problem::NoDisplay; // why, when there is no follower
    };
    // Starts following the owner on the display named by DISPLAY; `own` is
    // the program's connection to it, whose windows count as the program's.
    // The follower's window is named "<program> clipboard follower".
    static Start follow(xcb_connection_t* own, const std::string& program);
    ~ClipboardOwnership();
    ClipboardOwnership(const ClipboardOwnership&) = delete;
    ClipboardOwnership& operator=(const ClipboardOwnership&) = delete;

    // The descriptor of the connection: readable when reports wait, and for
    // good once the connection is lost (see lost()).
    int descriptor() const;
    // Reads the reports that have arrived, without waiting.
    void catchUp();
    // Whether the connection has closed (the server dropped it, or its
    // client was killed): nothing more will be learnt through it.
    bool lost() const;

    // The server time at which a window of the program took the clipboard,
    // while that window still owns it; nothing when another program (or
    // none) owns it, the change was not seen or the connection is lost.
    std::optional<std::uint32_t> ownedSince();

    // Whether a clipboard manager runs on the display of `connection` (one
    // owns CLIPBOARD_MANAGER): it saves the clipboard as its owner ends.
    static bool managerRuns(xcb_connection_t* connection);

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
