#pragma once

#include "Color.h"
#include "ComponentPeer.h"
#include "Font.h"

#include <string>

// The native side of a multi-line text, wrapped at its width, without scroll
// bars.
class TextAreaPeer : public ComponentPeer {
public:
    virtual void setText(const std::u16string& text) = 0;
    virtual std::u16string text() const = 0;
    virtual void append(const std::u16string& text) = 0;
    // Editable or read-only; interactive (caret, selection, menu) or only
    // showing its text.
    virtual void setInteraction(bool editable, bool interactive) = 0;
    // The colours behind and of the text.
    virtual void setBaseColor(Color c) = 0;
    virtual void setTextColor(Color c) = 0;
    // The height at which the area stacks its lines in `font`.
    virtual int rowHeight(const Font& font) const = 0;
    // How many rows the text takes when wrapped at `width` pixels in `font`.
    virtual int wrappedRows(const Font& font, int width) const = 0;
};
