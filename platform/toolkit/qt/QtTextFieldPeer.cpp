#include "QtTextFieldPeer.h"

#include "NativeBridge.h"
#include "QtColors.h"

#include <QLineEdit>
#include <QPalette>
#include <QValidator>

#include <algorithm>
#include <utility>

// Runs the field's input filter over what an edit put in. Qt validates the
// whole new text; the part the user put in is what lies between the longest
// common start and end of the last accepted text and the new one.
class InsertionFilter final : public QValidator {
public:
    InsertionFilter(QLineEdit& edit, TextFieldPeer::InputFilter filter)
        : QValidator(&edit), filter_(std::move(filter)), accepted_(edit.text()) {
        connect(&edit, &QLineEdit::textChanged, this, [this](const QString& t) { accepted_ = t; });
    }

    // While set, the program's own setText passes unfiltered.
    void bypass(bool on) { bypass_ = on; }

    State validate(QString& input, int& pos) const override {
        if (bypass_ || input == accepted_) {
            return Acceptable;
        }
        const qsizetype common = std::min(input.size(), accepted_.size());
        qsizetype head = 0;
        while (head < common && input[head] == accepted_[head]) {
            ++head;
        }
        qsizetype tail = 0;
        while (tail < common - head &&
               input[input.size() - 1 - tail] == accepted_[accepted_.size() - 1 - tail]) {
            ++tail;
        }
        const QString inserted = input.mid(head, input.size() - head - tail);
        if (inserted.isEmpty()) {
            return Acceptable; // only a deletion
        }
        const QString kept = QString::fromStdU16String(filter_(inserted.toStdU16String()));
        if (kept == inserted) {
            return Acceptable;
        }
        if (kept.isEmpty()) {
            return Invalid; // Qt undoes the edit
        }
        input = input.left(head) + kept + input.right(tail);
        if (pos >= head + inserted.size()) {
            pos += static_cast<int>(kept.size() - inserted.size());
        } else if (pos > head) {
            pos = static_cast<int>(head + std::min(pos - head, kept.size()));
        }
        return Acceptable;
    }

private:
    TextFieldPeer::InputFilter filter_;
    QString accepted_;
    bool bypass_ = false;
};

QtTextFieldPeer::QtTextFieldPeer(Component& owner)
    : QtPeer(owner, new BridgeWidget<QLineEdit>(false)) {}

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
