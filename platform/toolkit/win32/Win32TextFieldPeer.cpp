/*
 * Wraps a single-line edit control and puts every change to its text through an input filter. The
 * text that was last accepted is kept in accepted_. handle saves the selection and tracks how
 * deeply its messages are nested. notified marks a change, and filterChange runs once, after the
 * outermost message, to accept the new text, restore the old text and selection, or put in the
 * filter's replacement. Text set by the program goes through setNativeText, which keeps its own
 * EN_CHANGE from being filtered.
 */
#include "Win32TextFieldPeer.h"

#include "Component.h"
#include "FilteredInsertion.h"
#include "GdiFontCache.h"
#include "Win32PeerContext.h"
#include "Win32Text.h"

#include <utility>

namespace {

HWND createField(const Win32PeerContext& context) {
    HWND field = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                 WS_CHILD | WS_CLIPSIBLINGS | ES_LEFT | ES_AUTOHSCROLL, 0, 0, 0, 0,
                                 context.host(), nullptr, context.instance(), nullptr);
    SendMessageW(field, WM_SETFONT,
                 reinterpret_cast<WPARAM>(context.fonts().handle(Font::defaultFont())), FALSE);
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

Win32TextFieldPeer::Win32TextFieldPeer(Component& owner, Win32PeerContext& context)
    : ForwardingPeer(owner, context, createField(context), Kind::Edit) {}

void Win32TextFieldPeer::setNativeText(const std::u16string& text) {
    // bypass_ makes notified ignore the EN_CHANGE that SetWindowTextW sends, so text set here is
    // never filtered. accepted_ is then read back from the control.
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
    // The current text becomes the accepted one, so the new filter judges only what is put in
    // later.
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
    // Only the outermost message saves the selection; a message sent while another is being
    // handled must not overwrite it.
    if (depth_ == 0) {
        // The selection before this message, which an edit that the filter
        // refuses whole leaves as it was.
        native(EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart_),
               reinterpret_cast<LPARAM>(&selectionEnd_));
    }
    const auto alive = owner().liveness();
    ++depth_;
    const LRESULT result = Win32PeerCore::handle(message, w, l);
    // The component may have been destroyed while the message was handled, so nothing of this peer
    // is touched after that.
    if (alive.expired()) {
        return result;
    }
    --depth_;
    // Several EN_CHANGE notifications within one message lead to a single filter run, made after
    // the control has finished the edit.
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
    // A change that arrives outside any message handled here is filtered at once.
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
    if (!filter_) {
        accepted_ = now;
        return;
    }
    const FilteredInsertion edit = FilteredInsertion::of(accepted_, now, filter_);
    switch (edit.outcome()) {
    case FilteredInsertion::Outcome::Accepted:
        accepted_ = now;
        return;
    // A refused edit leaves both the accepted text and the selection saved before the message. The
    // EN_CHANGE sent while they are put back is skipped through bypass_.
    case FilteredInsertion::Outcome::Refused: {
        // The edit does not happen: the text and the selection stay.
        const DWORD start = selectionStart_;
        const DWORD end = selectionEnd_;
        setNativeText(accepted_);
        SendMessageW(hwnd(), EM_SETSEL, start, end);
        return;
    }
    case FilteredInsertion::Outcome::Replaced:
        break;
    }
    setNativeText(edit.text());
    // The caret goes to keptEnd with an empty selection, right after the part the filter kept.
    const WPARAM caret = edit.keptEnd();
    SendMessageW(hwnd(), EM_SETSEL, caret, static_cast<LPARAM>(caret));
}
