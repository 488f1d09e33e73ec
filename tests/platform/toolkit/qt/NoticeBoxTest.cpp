#include "NoticeBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Notice = std::pair<std::u16string, std::u16string>;

// Closes the next modal message box as a user would, with its OK button,
// after noting what it said; gives up after a few seconds.
void closeNextBox(std::vector<Notice>& seen, QString& icon, int triesLeft = 500) {
    QTimer::singleShot(10, [&seen, &icon, triesLeft] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            if (triesLeft > 0) {
                closeNextBox(seen, icon, triesLeft - 1);
            }
            return;
        }
        seen.emplace_back(box->windowTitle().toStdU16String(), box->text().toStdU16String());
        icon = box->icon() == QMessageBox::Warning ? "warning" : "other";
        box->button(QMessageBox::Ok)->click();
    });
}

TEST(NoticeBox, ShowsAModalBoxAndReturnsWhenItIsClosed) {
    std::vector<Notice> seen;
    QString icon;
    // Shown from the application's event loop, as the program shows it.
    // Closing the box must not be taken for the end of the program.
    int lastWindowClosed = 0;
    const QMetaObject::Connection watch = QObject::connect(
        qApp, &QGuiApplication::lastWindowClosed, [&lastWindowClosed] { ++lastWindowClosed; });
    QTimer::singleShot(0, qApp, [&seen, &icon] {
        closeNextBox(seen, icon);
        NoticeBox::show(u"Lombány", u"A beállítások mentése nem sikerült.\n\n<b>not bold</b>");
        QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(0); });
    });
    QApplication::exec();
    QObject::disconnect(watch);
    EXPECT_EQ(lastWindowClosed, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, u"Lombány");
    EXPECT_EQ(seen[0].second, u"A beállítások mentése nem sikerült.\n\n<b>not bold</b>");
    EXPECT_EQ(icon, "warning");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(NoticeBox, AReplacedShowerGetsTheNoticesAndASoonOneWaitsForTheEventLoop) {
    std::vector<Notice> seen;
    const NoticeBox::Shower previous =
        NoticeBox::replaceShower([&seen](const std::u16string& title, const std::u16string& text) {
            seen.emplace_back(title, text);
        });
    NoticeBox::show(u"a", u"now");
    NoticeBox::showSoon(u"b", u"later");
    ASSERT_EQ(seen.size(), 1u);
    QApplication::processEvents();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], Notice(u"b", u"later"));
    NoticeBox::replaceShower(previous);
}

} // namespace
