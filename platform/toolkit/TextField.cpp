/*
 * Forwards a single-line text's content, input filter, editability and colours to its native peer.
 * It sizes the field from font metrics and turns an Enter key press into an action event that
 * carries the current text.
 */
#include "TextField.h"

#include "TextFieldPeer.h"
#include "ToolkitBackend.h"

#include <algorithm>
#include <utility>

TextField::TextField(int columns)
    : TextField(ToolkitBackend::current().createTextFieldPeer(*this), columns) {}

// edit_ keeps the component's own peer as its TextFieldPeer type, so it stays valid for as long as
// the component holds that peer.
TextField::TextField(std::unique_ptr<TextFieldPeer> peer, int columns)
    : Component(std::move(peer)), edit_(static_cast<TextFieldPeer*>(&this->peer())),
      columns_(columns) {}

TextField::TextField(const std::u16string& text, int columns) : TextField(columns) {
    setText(text);
}

void TextField::setText(const std::u16string& text) {
    edit().setText(text);
}

void TextField::setInputFilter(InputFilter filter) {
    edit().setInputFilter(std::move(filter));
}

std::u16string TextField::getText() const {
    return edit().text();
}

void TextField::setEditable(bool editable) {
    edit().setEditable(editable);
}

void TextField::setBackground(Color c) {
    Component::setBackground(c);
    edit().setBaseColor(c);
}

void TextField::setForeground(Color c) {
    Component::setForeground(c);
    edit().setTextColor(c);
}

Size TextField::preferredSize() {
    const FontMetrics fm(getFont());
    // The width counts at least 10 columns: columns 0 with a 9-pixel "0" gives 10 * 9 + 10 = 100
    // pixels wide.
    return {std::max(columns_, 10) * fm.charWidth(u'0') + 10, fm.getHeight() + 10};
}

void TextField::afterNativeKey(const Event& e) {
    // Only a key press of Enter makes the action event; releases and all other keys pass through
    // without one.
    if (e.id != Event::KEY_PRESS || e.key != Event::ENTER) {
        return;
    }
    Event act;
    act.target = this;
    act.id = Event::ACTION_EVENT;
    act.arg = getText();
    deliverEvent(act);
}
