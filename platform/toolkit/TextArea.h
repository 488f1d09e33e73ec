#pragma once

#include "Component.h"

#include <string>

class TextAreaPeer;

// Multi-line text without scroll bars, wrapped at the component's width.
class TextArea : public Component {
public:
    TextArea(const std::u16string& text, int rows, int columns);

    void setText(const std::u16string& text);
    std::u16string getText() const;
    void append(const std::u16string& text);
    void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    // A text area that only shows its text (false): no caret, no selection,
    // no context menu, no keyboard focus, so it is out of the Tab order and
    // a click changes nothing. Unlike a disabled area it keeps the palette's
    // normal text and base colours, so the text stays readable.
    void setInteractive(bool interactive);
    bool isInteractive() const { return interactive_; }
    int getRows() const { return rows_; }
    // Sets the rows that the preferred height makes room for.
    void setRows(int rows) { rows_ = rows; }
    // How many rows the text takes when wrapped at the width of the columns
    // (the preferred width), as the area wraps it.
    int wrappedRows() const;
    int getColumns() const { return columns_; }

    void setBackground(Color c) override;
    void setForeground(Color c) override;

    // Only while editable and interactive: a read-only area stays out of the
    // Tab order.
    bool isFocusTraversable() const override;
    // The native text, read-only when not editable, named by setAccessibleName.
    AccessibleRole accessibleRole() const override { return AccessibleRole::Native; }
    // Room for the columns' width of "0" characters and the rows' lines, as
    // the area lays them out.
    Size preferredSize() override;

protected:
    bool nativeMouse() const override { return true; }

private:
    TextArea(std::unique_ptr<TextAreaPeer> peer, int rows, int columns);
    TextAreaPeer& edit() const { return *edit_; }
    // Applies the editable and interactive flags to the native area.
    void applyInteraction();

    TextAreaPeer* edit_; // the peer, owned as the component's
    int rows_;
    int columns_;
    bool editable_ = true;
    bool interactive_ = true;
};
