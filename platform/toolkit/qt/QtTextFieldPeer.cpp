/*
 * Implements the Qt text field peer on a QLineEdit. User edits pass through an InsertionFilter
 * installed as the line edit's validator. It holds the last text the field showed and, for each
 * candidate text, asks FilteredInsertion to accept it, refuse it or replace it with other text and
 * a moved caret. setText turns the validator off around the program's own change.
 */
#include "QtTextFieldPeer.h"

#include "FilteredInsertion.h"
#include "NativeBridge.h"
#include "QtColors.h"

#include <QLineEdit>
#include <QPalette>
#include <QValidator>

#include <cstddef>
#include <utility>

// Runs the field's input filter over what an edit put in (FilteredInsertion).
// Qt validates the whole new text, which the filter's answer may change.
class InsertionFilter final : public QValidator {
public:
    // accepted_ starts as the field's current text, so the first edit is compared with what was
    // already there.
    InsertionFilter(QLineEdit& edit, TextFieldPeer::InputFilter filter)
        : QValidator(&edit), filter_(std::move(filter)), accepted_(edit.text().toStdU16String()) {
        // Every change that reaches the field, typed or set, becomes the new base; validate is
        // const and never moves it, and with this as the context the connection ends with the
        // validator.
        connect(&edit, &QLineEdit::textChanged, this,
                [this](const QString& t) { accepted_ = t.toStdU16String(); });
    }

    // While set, the program's own setText passes unfiltered.
    void bypass(bool on) { bypass_ = on; }

    State validate(QString& input, int& pos) const override {
        if (bypass_) {
            return Acceptable;
        }
        const FilteredInsertion edit =
            FilteredInsertion::of(accepted_, input.toStdU16String(), filter_);
        switch (edit.outcome()) {
        case FilteredInsertion::Outcome::Accepted:
            return Acceptable;
        case FilteredInsertion::Outcome::Refused:
            return Invalid; // Qt undoes the edit
        case FilteredInsertion::Outcome::Replaced:
            break;
        }
        input = QString::fromStdU16String(edit.text());
        pos = static_cast<int>(edit.caret(static_cast<std::size_t>(pos)));
        return Acceptable;
    }

private:
    TextFieldPeer::InputFilter filter_;
    std::u16string accepted_;
    bool bypass_ = false;
};

QtTextFieldPeer::QtTextFieldPeer(Component& owner)
    : ForwardingPeer(owner, new BridgeWidget<QLineEdit>(false)) {}

QLineEdit& QtTextFieldPeer::edit() const {
    return static_cast<QLineEdit&>(*widget());
}

void QtTextFieldPeer::setText(const std::u16string& text) {
    if (filter_ != nullptr) {
        filter_->bypass(true);
    }
    edit().setText(QString::fromStdU16String(text));
    if (filter_ != nullptr) {
        filter_->bypass(false);
    }
}

std::u16string QtTextFieldPeer::text() const {
    return edit().text().toStdU16String();
}

void QtTextFieldPeer::setEditable(bool editable) {
    edit().setReadOnly(!editable);
}

void QtTextFieldPeer::setInputFilter(InputFilter filter) {
    // The old validator goes before the new one is made; an empty filter leaves
    // setValidator(nullptr), so nothing is checked.
    delete filter_;
    filter_ = nullptr;
    if (filter) {
        filter_ = new InsertionFilter(edit(), std::move(filter));
    }
    edit().setValidator(filter_);
}

void QtTextFieldPeer::setBaseColor(Color c) {
    setPaletteColor(edit(), QPalette::Base, c);
}

void QtTextFieldPeer::setTextColor(Color c) {
    setPaletteColor(edit(), QPalette::Text, c);
}
