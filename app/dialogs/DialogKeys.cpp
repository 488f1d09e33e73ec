/*
 * Handles a dialog's closing keys: the close box and Escape dispose of it, and Enter is replayed
 * as a release of its OK button.
 */
#include "DialogKeys.h"

#include "Dialog.h"
#include "RvButton.h"

std::optional<bool> DialogKeys::handle(Dialog& dialog, const Event& e, RvButton* ok) {
    if (e.id == Event::WINDOW_DESTROY || (e.id == Event::KEY_PRESS && e.key == Event::ESCAPE)) {
        dialog.dispose();
    } else if (e.id == Event::KEY_PRESS && e.key == Event::ENTER) {
        Event release;
        release.target = ok;
        release.id = RvButton::BUTTON_UP;
        return dialog.handleEvent(release);
    }
    return std::nullopt;
}
