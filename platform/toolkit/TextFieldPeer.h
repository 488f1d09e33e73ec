#pragma once

#include "Color.h"
#include "ComponentPeer.h"

#include <functional>
#include <string>
#include <string_view>

// The native side of a single-line editable text.
class TextFieldPeer : public ComponentPeer {
public:
    // Takes what the user puts in (typed, pasted, dropped) and returns what
    // the field takes instead; empty for no filter.
    using InputFilter = std::function<std::u16string(std::u16string_view)>;

    // Sets the text without filtering it.
    virtual void setText(const std::u16string& text) = 0;
    virtual std::u16string text() const = 0;
    virtual void setEditable(bool editable) = 0;
    virtual void setInputFilter(InputFilter filter) = 0;
    // The colours behind and of the text.
    virtual void setBaseColor(Color c) = 0;
    virtual void setTextColor(Color c) = 0;
};
