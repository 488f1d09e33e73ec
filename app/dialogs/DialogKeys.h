#pragma once

#include <optional>

class Dialog;
class RvButton;
struct Event;

// The closing events that the colour chooser and the prefix and suffix editor
// share: the close box and Escape dispose of the dialog, and Enter acts as a
// release of its OK button.
class DialogKeys final {
public:
    DialogKeys() = delete;

    // For Enter, the dialog's own handling of the OK release, which is then
    // the event's result; nothing for every other event, which goes on as
    // usual (after the dialog was disposed of, for the close box and Escape).
    static std::optional<bool> handle(Dialog& dialog, const Event& e, RvButton* ok);
};
