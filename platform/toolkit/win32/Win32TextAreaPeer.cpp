/*
 * Builds a multi-line edit control under the context's host window and converts its CR LF line
 * ends to and from the toolkit's LF texts. The editable and interactive flags decide which
 * characters, mouse events, context menus and cursors reach the control. The row count is worked
 * out from the font's measures, not asked of the control.
 */
#include "Win32TextAreaPeer.h"

#include "GdiFontCache.h"
#include "GdiFontFacts.h"
#include "Win32PeerContext.h"
#include "Win32Text.h"

namespace {

// The control is made with no size and without WS_VISIBLE, so it stays hidden until the core sets
// its geometry and visibility.
HWND createArea(const Win32PeerContext& context) {
    HWND area = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_CLIPSIBLINGS | ES_LEFT | ES_MULTILINE |
                                    ES_AUTOVSCROLL | ES_WANTRETURN,
                                0, 0, 0, 0, context.host(), nullptr, context.instance(), nullptr);
    SendMessageW(area, WM_SETFONT,
                 reinterpret_cast<WPARAM>(context.fonts().handle(Font::defaultFont())), FALSE);
    SendMessageW(area, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(Win32TextAreaPeer::MARGIN, Win32TextAreaPeer::MARGIN));
    return area;
}

} // namespace

Win32TextAreaPeer::Win32TextAreaPeer(Component& owner, Win32PeerContext& context)
    : ForwardingPeer(owner, context, createArea(context), Kind::Edit) {}

void Win32TextAreaPeer::setText(const std::u16string& text) {
    SetWindowTextW(hwnd(), toWide(toControlLines(text)).c_str());
}

std::u16string Win32TextAreaPeer::text() const {
    const int length = GetWindowTextLengthW(hwnd());
    // One more slot than the length leaves room for the terminating null that GetWindowTextW
    // writes; a failed read (got of 0 or less) leaves an empty text.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return fromControlLines(fromWide(text));
}

void Win32TextAreaPeer::append(const std::u16string& text) {
    const int end = GetWindowTextLengthW(hwnd());
    // An empty selection at the end puts the caret there, so EM_REPLACESEL inserts after the last
    // character; any selection the user had is lost.
    SendMessageW(hwnd(), EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(hwnd(), EM_REPLACESEL, FALSE,
                 reinterpret_cast<LPARAM>(toWide(toControlLines(text)).c_str()));
}

void Win32TextAreaPeer::setInteraction(bool editable, bool interactive) {
    editable_ = editable;
    interactive_ = interactive;
    SendMessageW(hwnd(), EM_SETREADONLY, editable ? FALSE : TRUE, 0);
    // A control that is no longer interactive must not keep the caret, so the focus goes to the
    // top of the peer chain.
    if (!interactive && GetFocus() == hwnd()) {
        SetFocus(root().hwnd());
    }
}

void Win32TextAreaPeer::setBaseColor(Color c) {
    colors_.setBase(c);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void Win32TextAreaPeer::setTextColor(Color c) {
    colors_.setText(c);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

int Win32TextAreaPeer::rowHeight(const Font& font) const {
    return context().fonts().facts(font)->lineHeight();
}

int Win32TextAreaPeer::wrappedRows(const Font& font, int width) const {
    // As the control wraps: at the last space that lets the line fit, a word
    // longer than the line anywhere, spaces at a line's end hanging over.
    const auto facts = context().fonts().facts(font);
    const std::u16string all = text();
    int rows = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t stop = all.find(u'\n', start);
        const std::u16string paragraph =
            all.substr(start, stop == std::u16string::npos ? std::u16string::npos : stop - start);
        // Each paragraph counts at least one row, because of the do-while, so an empty line or a
        // trailing LF still adds a row. Example: "ab cd" where only 4 characters fit: fit is 4,
        // the space at 2 is the cut, at skips it to 3, and "cd" fits, giving 2 rows.
        std::size_t at = 0;
        do {
            ++rows;
            const std::u16string rest = paragraph.substr(at);
            const std::size_t fit = static_cast<std::size_t>(facts->fitting(rest, width));
            if (fit >= rest.size()) {
                break;
            }
            std::size_t cut = rest.rfind(u' ', fit);
            // With no space to break at, the word is cut where it stops fitting; if not even one
            // character fits, one is taken anyway so the loop always moves on.
            if (cut == std::u16string::npos || cut == 0) {
                cut = fit > 0 ? fit : 1;
            }
            at += cut;
            while (at < paragraph.size() && paragraph[at] == u' ') {
                ++at;
            }
        } while (at < paragraph.size());
        if (stop == std::u16string::npos) {
            break;
        }
        start = stop + 1;
    }
    return rows;
}

LRESULT Win32TextAreaPeer::handle(UINT message, WPARAM w, LPARAM l) {
    // A text area that only shows its text gets no context menu and shows the arrow instead of the
    // text cursor.
    if (!interactive_) {
        switch (message) {
        case WM_CONTEXTMENU:
            return 0;
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
            return TRUE;
        default:
            break;
        }
    }
    return Win32PeerCore::handle(message, w, l);
}

void Win32TextAreaPeer::nativeCharacter(UINT message, WPARAM c, LPARAM l) {
    // Tab moves the focus and Escape belongs to the dialog; Enter starts a
    // line only where the user may type.
    if (c == L'\t' || c == 0x1B || ((c == L'\r' || c == L'\n') && !editable_)) {
        return;
    }
    native(message, c, l);
}
