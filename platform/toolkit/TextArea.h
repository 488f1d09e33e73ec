#pragma once

#include "Component.h"

#include <string>

class QPlainTextEdit;

// Multi-line text without scroll bars, wrapped at the component's width.
class TextArea : public Component {
public:
    TextArea(const std::u16string& text, int rows, int columns);

    void setText(const std::u16string& text);
    std::u16string getText() const;
    void append(const std::u16string& text);
    void setEditable(bool editable);
    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }

    void setBackground(Color c) override;
    void setForeground(Color c) override;

    bool isFocusTraversable() const override { return true; }
    // Room for the columns' width of "0" characters and the rows' lines.
    Size preferredSize() override;

protected:
    bool nativeMouse() const override { return true; }

private:
    QPlainTextEdit& edit() const;

    int rows_;
    int columns_;
};
