#pragma once

#include "Component.h"

#include <functional>
#include <string>
#include <string_view>

class TextFieldPeer;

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

    // Takes the text that the user puts into the field (typed, pasted or
    // dropped) and returns what the field takes of it instead. When the
    // filter leaves nothing of a non-empty insertion, the edit does not
    // happen at all (a selection it would have replaced stays). setText is
    // not filtered. The filter must give its own output back unchanged.
    using InputFilter = std::function<std::u16string(std::u16string_view)>;
    void setInputFilter(InputFilter filter);

    void setBackground(Color c) override;
    void setForeground(Color c) override;

    bool isFocusTraversable() const override { return true; }
    // The native editable text, named by setAccessibleName.
    AccessibleRole accessibleRole() const override { return AccessibleRole::Native; }
    // Room for the columns' width of "0" characters (at least 10) and one line.
    Size preferredSize() override;

protected:
    void afterNativeKey(const Event& e) override;
    bool nativeMouse() const override { return true; }

private:
    TextField(std::unique_ptr<TextFieldPeer> peer, int columns);
    TextFieldPeer& edit() const { return *edit_; }

    TextFieldPeer* edit_; // the peer, owned as the component's
    int columns_;
};
