#pragma once

#include "ForwardingPeer.h"
#include "TextAreaPeer.h"
#include "Win32EditColors.h"
#include "Win32PeerCore.h"

// A text area as a multi-line edit control, wrapped at its width, without
// scroll bars. One that only shows its text keeps the mouse, the context
// menu and the caret to itself.
class Win32TextAreaPeer final : public ForwardingPeer<TextAreaPeer, Win32PeerCore> {
public:
    Win32TextAreaPeer(Component& owner, Win32PeerContext& context);

    void setText(const std::u16string& text) override;
    std::u16string text() const override;
    void append(const std::u16string& text) override;
    void setInteraction(bool editable, bool interactive) override;
    void setBaseColor(Color c) override;
    void setTextColor(Color c) override;
    int rowHeight(const Font& font) const override;
    int wrappedRows(const Font& font, int width) const override;

    // The room that the control keeps between its frame and its text on
    // the left and on the right.
    static constexpr int MARGIN = 4;

protected:
    LRESULT handle(UINT message, WPARAM w, LPARAM l) override;
    void nativeCharacter(UINT message, WPARAM c, LPARAM l) override;
    bool nativeMouseAllowed() const override { return interactive_; }
    LRESULT controlColors(HDC dc) override { return colors_.apply(dc); }

private:
    bool editable_ = true;
    bool interactive_ = true;
    Win32EditColors colors_;
};
