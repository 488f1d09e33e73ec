#pragma once

#include "ForwardingPeer.h"
#include "TextFieldPeer.h"
#include "Win32EditColors.h"
#include "Win32PeerCore.h"

// A text field as a single-line edit control. Its input filter sees what
// every edit put in, however it came (typed, pasted, from the context menu,
// dropped): after each message that changed the text, FilteredInsertion
// finds the part put in since the last accepted text, and the filter's
// answer replaces it.
class Win32TextFieldPeer final : public ForwardingPeer<TextFieldPeer, Win32PeerCore> {
public:
    Win32TextFieldPeer(Component& owner, Win32PeerContext& context);

    void setText(const std::u16string& text) override;
    std::u16string text() const override;
    void setEditable(bool editable) override;
    void setInputFilter(InputFilter filter) override;
    void setBaseColor(Color c) override;
    void setTextColor(Color c) override;

protected:
    LRESULT handle(UINT message, WPARAM w, LPARAM l) override;
    void nativeCharacter(UINT message, WPARAM c, LPARAM l) override;
    LRESULT controlColors(HDC dc) override { return colors_.apply(dc); }
    void notified(WORD code) override;

private:
    // Runs the filter over what the last change put in.
    void filterChange();
    void setNativeText(const std::u16string& text);

    InputFilter filter_;
    std::u16string accepted_;
    DWORD selectionStart_ = 0;
    DWORD selectionEnd_ = 0;
    int depth_ = 0;
    bool changed_ = false;
    bool bypass_ = false;
    Win32EditColors colors_;
};
