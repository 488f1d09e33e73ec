#pragma once

#include "WindowsHeaders.h"

#include <map>

class GdiFontCache;

// What the peers of one backend share, given to each as it is made: the
// module that registered our window classes, the hidden window that holds
// the peers not yet put into a window, the fonts, and the characters of the
// keys held down. The backend owns it; it outlives every peer.
class Win32PeerContext final {
public:
    Win32PeerContext(HINSTANCE instance, HWND host, GdiFontCache& fonts)
        : instance_(instance), host_(host), fonts_(fonts) {}
    Win32PeerContext(const Win32PeerContext&) = delete;
    Win32PeerContext& operator=(const Win32PeerContext&) = delete;

    HINSTANCE instance() const { return instance_; }
    HWND host() const { return host_; }
    GdiFontCache& fonts() const { return fonts_; }

    // The character that a key typed when it went down, for its release.
    void rememberKeyCharacter(WPARAM virtualKey, char16_t typed) {
        keyCharacters_[virtualKey] = typed;
    }
    // The character remembered for the key (forgotten now), or 0.
    char16_t takeKeyCharacter(WPARAM virtualKey);

private:
    HINSTANCE instance_;
    HWND host_;
    GdiFontCache& fonts_;
    std::map<WPARAM, char16_t> keyCharacters_;
};
