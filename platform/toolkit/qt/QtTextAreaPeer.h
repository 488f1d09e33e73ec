/*
 * Declares the Qt peer of a text area: TextAreaPeer's calls on a ForwardingPeer over QtPeerCore,
 * with the private edit() handing the methods their QPlainTextEdit, which is only forward-declared
 * so that this header includes no Qt widget header.
 */
#pragma once

#include "ForwardingPeer.h"
#include "QtPeerCore.h"
#include "TextAreaPeer.h"

class QPlainTextEdit;

// A text area as a QPlainTextEdit, wrapped at its width, without scroll bars.
class QtTextAreaPeer final : public ForwardingPeer<TextAreaPeer, QtPeerCore> {
public:
    explicit QtTextAreaPeer(Component& owner);

    void setText(const std::u16string& text) override;
    std::u16string text() const override;
    void append(const std::u16string& text) override;
    void setInteraction(bool editable, bool interactive) override;
    void setBaseColor(Color c) override;
    void setTextColor(Color c) override;
    int rowHeight(const Font& font) const override;
    int wrappedRows(const Font& font, int width) const override;

private:
    QPlainTextEdit& edit() const;
};
