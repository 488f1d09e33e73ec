#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class ClipboardOwnership;
class QSocketNotifier;

// The system clipboard through Qt, with what it takes to let this program's
// line outlast it on X11: the line this program last put there and the
// follower of the clipboard's owner, started before the first copy.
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
    std::optional<std::u16string> own_;
    std::unique_ptr<ClipboardOwnership> ownership_;
    std::unique_ptr<QSocketNotifier> reports_; // readable when the follower has news
};
