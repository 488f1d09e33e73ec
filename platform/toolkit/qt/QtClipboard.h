#pragma once

#include "ClipboardOwnership.h"

#include <filesystem>
#include <memory>
#include <string>

class QSocketNotifier;

// The system clipboard through Qt, with what it takes to let the program's
// copy outlast it on X11: the follower of the clipboard's owner, started
// before the program's first line goes there.
class QtClipboard final {
public:
    QtClipboard();
    ~QtClipboard();
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    void setText(const std::u16string& text);
    std::u16string text() const;
    // See Toolkit::keepClipboardAfterExit.
    void keepAfterExit(const std::filesystem::path& keeper);

private:
    bool copied_ = false; // setText has put a line there
    std::unique_ptr<ClipboardOwnership> ownership_;
    ClipboardOwnership::Problem unfollowed_{}; // why ownership_ is missing
    std::unique_ptr<QSocketNotifier> reports_; // readable when the follower has news
};
