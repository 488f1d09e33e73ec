// The settings notices of the main window as Qt shows them: a message box
// over the window, whose words a screen reader reads whole.
#include "RavolaFrame.h"

#include "MainWindowFixture.h"
#include "NoticeBox.h"
#include "QtPeerCore.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Every name, description and value of an accessible object and its
// children: what a screen reader can read of it.
QString accessibleTexts(QAccessibleInterface* object) {
    if (object == nullptr) {
        return {};
    }
    QString all = object->text(QAccessible::Name) + "\n" + object->text(QAccessible::Description) +
                  "\n" + object->text(QAccessible::Value) + "\n";
    for (int i = 0; i < object->childCount(); ++i) {
        all += accessibleTexts(object->child(i));
    }
    return all;
}

TEST_F(MainWindow, TheNoticeWithoutAFolderOpensOverTheWindowAndIsReadWhole) {
    RavolaFrame& f = open();
    // In the middle of the screen, where a box larger than the window fits
    // around it.
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    f.reshape(middle.x() - f.width() / 2, middle.y() - f.height() / 2, f.width(), f.height());
    drive().settle();
    // The real box this time, closed with its OK button once it shows.
    const NoticeBox::Shower recorder = NoticeBox::replaceShower({});
    QWidget* parent = nullptr;
    QRect box;
    QString spoken;
    bool closed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (shown == nullptr || !shown->isVisible() || closed) {
            return;
        }
        parent = shown->parentWidget();
        box = shown->geometry();
        spoken = accessibleTexts(QAccessible::queryAccessibleInterface(shown));
        closed = true;
        shown->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    f.settingsUnavailable("no folder for the settings: HOME is not set",
                          {SettingsProblem::Kind::NoHome, {}, "HOME is not set"});
    for (int waited = 0; !closed && waited < 500; ++waited) {
        drive().wait(10);
    }
    poll.stop();
    NoticeBox::replaceShower(recorder);
    ASSERT_TRUE(closed);
    QWidget* window = QtPeerCore::widgetOf(f);
    EXPECT_EQ(parent, window);
    EXPECT_LE(std::abs(box.center().x() - window->geometry().center().x()), 1);
    EXPECT_LE(std::abs(box.center().y() - window->geometry().center().y()), 1);
    for (const char* words :
         {"A beállítások mappáját nem sikerült előkészíteni", "A HOME környezeti változó",
          "Indítsa a programot úgy", "HOME is not set"}) {
        EXPECT_TRUE(spoken.contains(QString::fromUtf8(words))) << words << "\n"
                                                               << spoken.toStdString();
    }
}

} // namespace
