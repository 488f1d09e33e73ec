#include "Win32TextFieldPeer.h"

#include "Component.h"
#include "GdiFontCache.h"
#include "Win32Backend.h"
#include "Win32Text.h"

#include <algorithm>
#include <utility>

namespace {

HWND createField() {
    Win32Backend& backend = Win32Backend::active();
    HWND field = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                 WS_CHILD | WS_CLIPSIBLINGS | ES_LEFT | ES_AUTOHSCROLL, 0, 0, 0, 0,
                                 backend.host(), nullptr, backend.instance(), nullptr);
    SendMessageW(field, WM_SETFONT,
                 reinterpret_cast<WPARAM>(backend.fonts().handle(Font::defaultFont())), FALSE);
    SendMessageW(field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(2, 2));
    return field;
}

std::u16string windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return fromWide(text);
}

} // namespace

Win32TextFieldPeer::Win32TextFieldPeer(Component& owner)
    : Win32Peer(owner, createField(), Kind::Edit) {}

void Win32TextFieldPeer::setNativeText(const std::u16string& text) {
    bypass_ = true;
    SetWindowTextW(hwnd(), toWide(text).c_str());
    bypass_ = false;
    changed_ = false;
    accepted_ = windowText(hwnd());
}

void Win32TextFieldPeer::setText(const std::u16string& text) {
    setNativeText(text);
    // The caret after the text, where typing goes on (the control would put
    // it before the first character).
    const int end = GetWindowTextLengthW(hwnd());
    SendMessageW(hwnd(), EM_SETSEL, static_cast<WPARAM>(end), end);
}

std::u16string Win32TextFieldPeer::text() const {
    return windowText(hwnd());
}

void Win32TextFieldPeer::setEditable(bool editable) {
    SendMessageW(hwnd(), EM_SETREADONLY, editable ? FALSE : TRUE, 0);
}

void Win32TextFieldPeer::setInputFilter(InputFilter filter) {
    filter_ = std::move(filter);
    accepted_ = windowText(hwnd());
}

void Win32TextFieldPeer::setBaseColor(Color c) {
    colors_.setBase(c);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void Win32TextFieldPeer::setTextColor(Color c) {
    colors_.setText(c);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

LRESULT Win32TextFieldPeer::handle(UINT message, WPARAM w, LPARAM l) {
    if (depth_ == 0) {
        // The selection before this message, which an edit that the filter
        // refuses whole leaves as it was.
        native(EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart_),
               reinterpret_cast<LPARAM>(&selectionEnd_));
    }
    const auto alive = owner().liveness();
    ++depth_;
    const LRESULT result = Win32PeerCore::handle(message, w, l);
    if (alive.expired()) {
        return result;
    }
    --depth_;
    if (depth_ == 0 && changed_) {
        changed_ = false;
        filterChange();
    }
    return result;
}

void Win32TextFieldPeer::notified(WORD code) {
    if (code != EN_CHANGE || bypass_) {
        return;
    }
    changed_ = true;
    if (depth_ == 0) {
        changed_ = false;
        filterChange();
    }
}

void Win32TextFieldPeer::nativeCharacter(UINT message, WPARAM c, LPARAM l) {
    // One line: Enter, Tab and Escape type nothing here.
    if (c == L'\r' || c == L'\n' || c == L'\t' || c == 0x1B) {
        return;
    }
    native(message, c, l);
}

void Win32TextFieldPeer::filterChange() {
    const std::u16string now = windowText(hwnd());
    if (!filter_ || now == accepted_) {
        accepted_ = now;
        return;
    }
    const std::size_t common = std::min(now.size(), accepted_.size());
    std::size_t head = 0;
    while (head < common && now[head] == accepted_[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < common - head &&
           now[now.size() - 1 - tail] == accepted_[accepted_.size() - 1 - tail]) {
        ++tail;
    }
    const std::u16string inserted = now.substr(head, now.size() - head - tail);
    if (inserted.empty()) {
        accepted_ = now; // only a deletion
        return;
    }
    const std::u16string kept = filter_(inserted);
    if (kept == inserted) {
        accepted_ = now;
        return;
    }
    if (kept.empty()) {
        // The edit does not happen: the text and the selection stay.
        const DWORD start = selectionStart_;
        const DWORD end = selectionEnd_;
        setNativeText(accepted_);
        SendMessageW(hwnd(), EM_SETSEL, start, end);
        return;
    }
    const std::u16string replaced = now.substr(0, head) + kept + now.substr(now.size() - tail);
    setNativeText(replaced);
    const WPARAM caret = head + kept.size();
    SendMessageW(hwnd(), EM_SETSEL, caret, static_cast<LPARAM>(caret));
}
