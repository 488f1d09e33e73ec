#include "Announcer.h"

Announcer::Announcer() {
    // Hidden until the first sentence; a screen reader that reads the
    // window finds nothing here meanwhile.
    setVisible(false);
}

void Announcer::say(const std::u16string& sentence) {
    said = sentence;
    setVisible(false);
    setAccessibleName(sentence);
    setVisible(true);
    accessibleAlert();
}
