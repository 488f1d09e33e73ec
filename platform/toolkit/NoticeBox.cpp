#include "NoticeBox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <utility>

namespace {

NoticeBox::Shower& currentShower() {
    static NoticeBox::Shower shower;
    return shower;
}

void showInABox(const std::u16string& title, const std::u16string& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdU16String(title),
                    QString::fromStdU16String(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // As the toolkit's windows: closing it never ends the program (the
    // program ends when it says so).
    box.setAttribute(Qt::WA_QuitOnClose, false);
    box.exec();
}

} // namespace

void NoticeBox::show(const std::u16string& title, const std::u16string& text) {
    // A copy: the shower may replace itself while it shows.
    const Shower shower = currentShower();
    if (shower) {
        shower(title, text);
    } else {
        showInABox(title, text);
    }
}

void NoticeBox::showSoon(const std::u16string& title, const std::u16string& text) {
    QTimer::singleShot(0, QCoreApplication::instance(), [title, text] { show(title, text); });
}

NoticeBox::Shower NoticeBox::replaceShower(Shower shower) {
    return std::exchange(currentShower(), std::move(shower));
}
