/*
 * Puts text on the clipboard, retrying through next_ until nextDelay runs out: start resets the
 * state, attempt tries once and reschedules itself, and finish clears the state before calling
 * done exactly once.
 */
#include "ClipboardCopy.h"

#include "Toolkit.h"

#include <algorithm>
#include <utility>

namespace {

const int FIRST_RETRY_MILLIS = 10;
const int LONGEST_RETRY_MILLIS = 200;

} // namespace

const int ClipboardCopy::PATIENCE_MILLIS = 3000;

// Delays run 10, 10, 20, 40, 80, 160, then 200 each; at 2920 waited the step is cut to 80, so the
// last attempt lands on 3000.
std::optional<int> ClipboardCopy::nextDelay(int waited) {
    if (waited >= PATIENCE_MILLIS) {
        return std::nullopt;
    }
    // Doubles the time waited so far, up to the longest step.
    return std::min(
        {std::max(FIRST_RETRY_MILLIS, waited), LONGEST_RETRY_MILLIS, PATIENCE_MILLIS - waited});
}

void ClipboardCopy::start(std::u16string text, Done done) {
    cancel();
    text_ = std::move(text);
    done_ = std::move(done);
    waited_ = 0;
    attempt();
}

void ClipboardCopy::cancel() {
    next_.cancel();
    done_ = nullptr;
    text_.clear();
}

void ClipboardCopy::attempt() {
    if (Toolkit::setClipboardText(text_)) {
        finish(true);
        return;
    }
    const std::optional<int> delay = nextDelay(waited_);
    if (!delay) {
        finish(false);
        return;
    }
    waited_ += *delay;
    next_.schedule(*delay, [this] { attempt(); });
}

void ClipboardCopy::finish(bool copied) {
    // Told after the copy is over, so `done` may start another.
    const Done done = std::move(done_);
    done_ = nullptr;
    text_.clear();
    done(copied);
}
