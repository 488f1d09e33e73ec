#pragma once

#include "Component.h"

#include <string>

class QLineEdit;

// A single-line editable text. Enter, when no handler consumed the key,
// makes an ACTION_EVENT (1001) whose argument is the text; it goes to the
// field's handleEvent and, unconsumed, on to the containers.
class TextField : public Component {
public:
    explicit TextField(int columns = 0);
    TextField(const std::u16string& text, int columns);

    void setText(const std::u16string& text);
    std::u16string getText() const;
    int getColumns() const { return columns_; }
    void setEditable(bool editable);

    void setBackground(Color c) override;
    void setForeground(Color c) override;

    bool isFocusTraversable() const override { return true; }
    // Room for the columns' width of "0" characters (at least 10) and one line.
    Size preferredSize() override;

protected:
    void afterNativeKey(const Event& e) override;
    bool nativeMouse() const override { return true; }

private:
    QLineEdit& edit() const;

    int columns_;
};
