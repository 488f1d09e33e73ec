#pragma once

#include "ClipboardOwnership.h"

#include <filesystem>
#include <memory>
#include <string>

class QSocketNotifier;

// The system clipboard through Qt, with what it takes to let the program's
// copy outlast it on X11: the follower of the clipboard's owner, started
// before the program's first line goes there, and the helper program that
// keeps the copy once the program has ended.
class QtClipboard final {
public:
    // `keeper`: the helper program (the program says which; empty when it
    // has none), see keepAfterExit.
    explicit QtClipboard(std::filesystem::path keeper);
    ~QtClipboard();
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    // Whether the text is on the clipboard now. On X11 the server has the
    // last word: it refuses a program whose time of taking the clipboard is
    // older than another program's copy, and Qt only warns then. Off X11
    // the platform's clipboard takes the text or tells nothing.
    [[nodiscard]] bool setText(const std::u16string& text);
    std::u16string text() const;
    // Called as the program ends (Toolkit::keepClipboardAfterExit). On X11
    // a running clipboard manager saves the clipboard when the application
    // is torn down; where none runs, the keeper takes it over before this
    // returns and holds it until another program takes the clipboard. The
    // keeper gets the text that the program put there last (its line, or
    // text copied from one of its text fields) and the server time at which
    // the program took the clipboard (the time, a line break, then the text
    // as UTF-8, on standard input), takes it with that time, so a copy that
    // another program made since is never replaced, and answers "held",
    // "manager" (a clipboard manager runs) or "newer" on standard output.
    // Does nothing when the clipboard is not this program's (never copied,
    // or taken over since) or off X11, where the clipboard (a Wayland
    // compositor's, for one) keeps the text itself or not at all.
    void keepAfterExit();

private:
    std::filesystem::path keeper_;
    bool copied_ = false; // setText has put a line there
    std::unique_ptr<ClipboardOwnership> ownership_;
    ClipboardOwnership::Problem unfollowed_{}; // why ownership_ is missing
    std::unique_ptr<QSocketNotifier> reports_; // readable when the follower has news
};
