#pragma once

#include "WaitingCall.h"

#include <functional>
#include <optional>
#include <string>

// A text put on the system clipboard, tried again while the system refuses
// it: on Windows one program at a time may hold the clipboard open, and
// clipboard tools, remote-desktop clients and office programs do, for
// moments. The attempts wait on the clock in use (nextDelay), so the event
// loop runs on and the window answers meanwhile; after PATIENCE_MILLIS, as
// long as a person waits for a copy, it gives up. The outcome is told once,
// through the call given to start.
class ClipboardCopy final {
public:
    // How long a copy goes on trying, from its first attempt.
    static const int PATIENCE_MILLIS;

    // Told whether the text reached the clipboard.
    using Done = std::function<void(bool copied)>;

    ClipboardCopy() = default;
    ClipboardCopy(const ClipboardCopy&) = delete;
    ClipboardCopy& operator=(const ClipboardCopy&) = delete;

    // Puts `text` on the clipboard. When the first attempt lands, `done`
    // runs before start returns. A copy that is still trying is given up
    // for this one, and its `done` never runs.
    void start(std::u16string text, Done done);
    // Gives up a copy that is still trying, without a word.
    void cancel();
    bool trying() const { return static_cast<bool>(done_); }

    // The wait before the next attempt once `waited` milliseconds have
    // passed since the first: short at first, as most holders let go
    // within moments, longer later; nothing once the patience is spent.
    // The last attempt falls at PATIENCE_MILLIS exactly.
    static std::optional<int> nextDelay(int waited);

private:
    void attempt();
    void finish(bool copied);

    std::u16string text_;
    Done done_; // set while the copy is trying
    int waited_ = 0;
    WaitingCall next_;
};
