#include "Dialog.h"

#include <QEventLoop>
#include <QWidget>

namespace {

Dialog* innermostModal = nullptr;

} // namespace

Dialog::Dialog(Window& owner, const std::u16string& title, bool modal)
    : Window(title), owner_(owner), modal_(modal) {
    widget()->setWindowFlag(Qt::Dialog, true);
    if (modal_) {
        widget()->setWindowModality(Qt::ApplicationModal);
    }
    const Point at = owner.location();
    reshape(at.x + 20, at.y + 20, width(), height());
}

Dialog::~Dialog() {
    if (loop_ != nullptr) {
        loop_->quit();
    }
}

Dialog* Dialog::activeModal() {
    return innermostModal;
}

void Dialog::show() {
    Window::show();
    if (!modal_ || loop_ != nullptr) {
        return;
    }
    QEventLoop loop;
    loop_ = &loop;
    outerModal_ = innermostModal;
    innermostModal = this;
    loop.exec();
    innermostModal = outerModal_;
    loop_ = nullptr;
}

void Dialog::dispose() {
    Window::dispose();
    if (loop_ != nullptr) {
        loop_->quit();
    }
}
