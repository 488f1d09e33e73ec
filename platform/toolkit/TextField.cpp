#include "TextField.h"

#include "NativeBridge.h"
#include "QtColors.h"

#include <QLineEdit>
#include <QPalette>

#include <algorithm>

TextField::TextField(int columns)
    : Component(new BridgeWidget<QLineEdit>(false)), columns_(columns) {}

TextField::TextField(const std::u16string& text, int columns) : TextField(columns) {
    setText(text);
}

QLineEdit& TextField::edit() const {
    return static_cast<QLineEdit&>(*widget());
}

void TextField::setText(const std::u16string& text) {
    edit().setText(QString::fromStdU16String(text));
}

std::u16string TextField::getText() const {
    return edit().text().toStdU16String();
}

void TextField::setEditable(bool editable) {
    edit().setReadOnly(!editable);
}

void TextField::setBackground(Color c) {
    Component::setBackground(c);
    setPaletteColor(edit(), QPalette::Base, c);
}

void TextField::setForeground(Color c) {
    Component::setForeground(c);
    setPaletteColor(edit(), QPalette::Text, c);
}

Size TextField::preferredSize() {
    const FontMetrics fm(getFont());
    return {std::max(columns_, 10) * fm.charWidth(u'0') + 10, fm.getHeight() + 10};
}

void TextField::afterNativeKey(const Event& e) {
    if (e.id != Event::KEY_PRESS || e.key != Event::ENTER) {
        return;
    }
    Event act;
    act.target = this;
    act.id = Event::ACTION_EVENT;
    act.arg = getText();
    deliverEvent(act);
}
