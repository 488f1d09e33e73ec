/*
 * Returns the character remembered for a key and forgets it, or 0 when none.
 */
#include "Win32PeerContext.h"

char16_t Win32PeerContext::takeKeyCharacter(WPARAM virtualKey) {
    const auto it = keyCharacters_.find(virtualKey);
    if (it == keyCharacters_.end()) {
        return 0;
    }
    const char16_t typed = it->second;
    keyCharacters_.erase(it);
    return typed;
}
