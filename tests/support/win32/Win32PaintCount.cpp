/*
 * Counts WM_PAINT per window by subclassing the top window and each descendant it has at
 * construction, with a pointer to this count as the subclass's reference data. `counting` adds to
 * the map entry of the painted window; `of`, `total` and `most` read the map. Windows created
 * later are not counted. The destructor removes the subclasses, since they point at this object.
 */
#include "Win32PaintCount.h"

#include "Win32PeerCore.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// The id of this count's subclasses among a window's others.
constexpr UINT_PTR subclassId = 0x52766c61;

} // namespace

Win32PaintCount::Win32PaintCount(HWND top) {
    watch(top);
    // EnumChildWindows visits descendants at every depth, not only direct children.
    EnumChildWindows(top, &Win32PaintCount::watchChild, reinterpret_cast<LPARAM>(this));
}

Win32PaintCount::~Win32PaintCount() {
    // A window destroyed meanwhile took its subclass with it.
    for (const auto& [window, n] : paints_) {
        RemoveWindowSubclass(window, &Win32PaintCount::counting, subclassId);
    }
}

BOOL CALLBACK Win32PaintCount::watchChild(HWND child, LPARAM self) {
    reinterpret_cast<Win32PaintCount*>(self)->watch(child);
    return TRUE;
}

void Win32PaintCount::watch(HWND window) {
    // Only a window whose subclass was installed enters the map, so the destructor removes just
    // those.
    if (SetWindowSubclass(window, &Win32PaintCount::counting, subclassId,
                          reinterpret_cast<DWORD_PTR>(this))) {
        paints_.emplace(window, 0);
    }
}

LRESULT CALLBACK Win32PaintCount::counting(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                           DWORD_PTR self) {
    if (message == WM_PAINT) {
        // Only subclassed windows reach this handler, so the entry already exists.
        ++reinterpret_cast<Win32PaintCount*>(self)->paints_[window];
    }
    return DefSubclassProc(window, message, w, l);
}

// Zero for a component whose peer is not a Win32PeerCore, or whose window was not watched when the
// count started.
int Win32PaintCount::of(const Component& c) const {
    const auto* core = dynamic_cast<const Win32PeerCore*>(&c.peer());
    const auto it = core != nullptr ? paints_.find(core->hwnd()) : paints_.end();
    return it == paints_.end() ? 0 : it->second;
}

int Win32PaintCount::total() const {
    int sum = 0;
    for (const auto& [window, n] : paints_) {
        sum += n;
    }
    return sum;
}

int Win32PaintCount::most() const {
    int most = 0;
    for (const auto& [window, n] : paints_) {
        most = std::max(most, n);
    }
    return most;
}
