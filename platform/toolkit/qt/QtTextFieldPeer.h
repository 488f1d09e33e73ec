#pragma once

#include "ForwardingPeer.h"
#include "QtPeerCore.h"
#include "TextFieldPeer.h"

class InsertionFilter;
class QLineEdit;

// A text field as a QLineEdit; its input filter is a validator.
class QtTextFieldPeer final : public ForwardingPeer<TextFieldPeer, QtPeerCore> {
public:
    explicit QtTextFieldPeer(Component& owner);

    void setText(const std::u16string& text) override;
    std::u16string text() const override;
    void setEditable(bool editable) override;
    void setInputFilter(InputFilter filter) override;
    void setBaseColor(Color c) override;
    void setTextColor(Color c) override;

private:
    QLineEdit& edit() const;

    InsertionFilter* filter_ = nullptr; // owned by the native field
};
