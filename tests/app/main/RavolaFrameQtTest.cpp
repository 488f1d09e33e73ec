// What Qt's accessibility framework, and through it a screen reader, finds in
// the main window.
#include "RavolaFrame.h"

#include "Announcer.h"
#include "ChatLabel.h"
#include "ChatText.h"
#include "MainWindowFixture.h"
#include "MethodButtons.h"
#include "QtPeerCore.h"
#include "RvButton.h"
#include "Utf8.h"

#include "AccessibilityProbe.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST_F(MainWindow, AScreenReaderFindsEveryControlByRoleAndName) {
    RavolaFrame& f = open();
    const std::string title = Utf8::encode(RavolaFrame::PROGRAMNAME);
    struct Case {
        const Component* control;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {&f, QAccessible::Window, title.c_str()},
        {&P::textField(f), QAccessible::EditableText, "Szöveg"},
        {&P::col(f, 1), QAccessible::Button, "Szín1"},
        {&P::col(f, 2), QAccessible::Button, "Szín2"},
        {&P::col(f, 3), QAccessible::Button, "Szín3"},
        {&P::pre(f), QAccessible::Button, "Előtag"},
        {&P::post(f), QAccessible::Button, "Utótag"},
        {&P::close(f), QAccessible::Button, "Kilépés"},
        {&P::help(f), QAccessible::Button, "Súgó"},
        {&P::status(f), QAccessible::StatusBar, "Kész."},
        {&P::rend(f, 1), QAccessible::RadioButton, "Színezés a kezdőszínnel (Szín1)."},
        {&P::rend(f, 2), QAccessible::RadioButton, "Az első színből színátmenet a másodikba."},
        {&P::rend(f, 3), QAccessible::RadioButton,
         "Az első színből színátmenet a másodikba, majd vissza."},
        {&P::rend(f, 4), QAccessible::RadioButton,
         "Az első színből átmenet a másodikba, majd a harmadikba."},
        {&P::rend(f, 5), QAccessible::RadioButton,
         "Véletlenszerű színezés az első színre (Szín1) alapozva."},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* a = accessible(*c.control);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->role(), c.role) << c.name;
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), c.name);
        if (c.role == QAccessible::Button || c.role == QAccessible::RadioButton) {
            // Every push button is a Tab stop; of the method buttons, one
            // radio group, only the selected one is.
            const bool stop = c.role == QAccessible::Button || c.control == &P::rend(f, 1);
            EXPECT_EQ(a->state().focusable, stop) << c.name;
            EXPECT_TRUE(a->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()))
                << c.name;
        }
    }
    // Hover texts describe the text buttons; a colour button tells its colour.
    EXPECT_EQ(accessibleDescription(P::close(f)).toStdString(), "Bezárja a Színezés ablakot.");
    EXPECT_EQ(accessibleDescription(P::col(f, 1)).toStdString(),
              "A kezdőszínt választja ki. #00FFFF");
    // The status line is no stop of the Tab order.
    EXPECT_FALSE(accessible(P::status(f))->state().focusable);
    // The window holds them all, in the order they were added.
    QAccessibleInterface* window = accessible(f);
    ASSERT_EQ(window->childCount(), 14);
    EXPECT_EQ(window->child(0)->object(), QtPeerCore::widgetOf(P::textField(f)));
    EXPECT_EQ(window->child(13)->object(), QtPeerCore::widgetOf(P::rend(f, 5)));
}

TEST_F(MainWindow, ExactlyOneMethodButtonIsCheckedAndTheCheckFollowsTheSelection) {
    RavolaFrame& f = open();
    AccessibilityEvents events;
    auto checked = [&] {
        std::vector<int> on;
        for (int k = 1; k <= 5; ++k) {
            const QAccessible::State s = accessible(P::rend(f, k))->state();
            EXPECT_TRUE(s.checkable) << k;
            if (s.checked) {
                on.push_back(k);
            }
        }
        return on;
    };
    EXPECT_EQ(checked(), std::vector<int>{1});
    click(P::rend(f, 4)); // the mouse
    EXPECT_EQ(checked(), std::vector<int>{4});
    accessible(P::rend(f, 2))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction()); // a screen reader's press
    // The press runs after the call has returned.
    QApplication::processEvents();
    EXPECT_EQ(checked(), std::vector<int>{2});
    EXPECT_EQ(P::rendMode(f), 2);
    drive().activate(f);
    P::rend(f, 2).requestFocus();
    drive().key(P::rend(f, 2), Event::RIGHT); // the keyboard
    EXPECT_EQ(checked(), std::vector<int>{3});
    EXPECT_EQ(P::rendMode(f), 3);
    // The button the arrow moved to has the focus and is the group's stop.
    EXPECT_TRUE(accessible(P::rend(f, 3))->state().focused);
    EXPECT_TRUE(accessible(P::rend(f, 3))->state().focusable);
    EXPECT_FALSE(accessible(P::rend(f, 2))->state().focusable);
    // Each change of the check is told to the screen reader.
    EXPECT_EQ(events.about(P::rend(f, 4), QAccessible::StateChanged).size(), 2u);
    EXPECT_EQ(events.about(P::rend(f, 2), QAccessible::StateChanged).size(), 2u);
    EXPECT_EQ(events.about(P::rend(f, 3), QAccessible::StateChanged).size(), 1u);
}

TEST_F(MainWindow, TheStatusLineTellsWhatItShowsWithoutColourCodes) {
    writePrefs("Postfix=!\n");
    RavolaFrame& f = open();
    QAccessibleInterface* status = accessible(P::status(f));
    ASSERT_NE(status->textInterface(), nullptr);
    EXPECT_EQ(status->textInterface()->text(0, -1).toStdString(), "Kész.");
    AccessibilityEvents events;
    type(u"szia");
    // The preview is "$00FFFF$szia$FF00FF$!": the screen reader gets the line.
    EXPECT_EQ(Utf8::encode(P::status(f).getText()), "$00FFFF$szia$FF00FF$!");
    EXPECT_EQ(status->text(QAccessible::Name).toStdString(), "szia!");
    EXPECT_EQ(status->textInterface()->text(0, -1).toStdString(), "szia!");
    EXPECT_EQ(events.about(P::status(f), QAccessible::NameChanged).size(), 1u);
    const auto updates = events.about(P::status(f), QAccessible::TextUpdated);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].text.toStdString(), "szia!");
    // Hovering a colour button shows its text with the colour, as shown.
    hover(P::col(f, 2));
    EXPECT_EQ(status->text(QAccessible::Name).toStdString(),
              "A második színt választja ki. - A Szín2 jelenleg: $FFFF00$");
}

// After Enter the status bar holds a notification, hidden until then, that
// reappears named with the sentence for each Enter: orca reads a
// notification as it is shown, and inside a status bar without its role.
TEST_F(MainWindow, EnterShowsANotificationInTheStatusBarWithTheSentence) {
    RavolaFrame& f = open();
    QAccessibleInterface* status = accessible(P::status(f));
    ASSERT_EQ(status->childCount(), 1);
    QAccessibleInterface* note = status->child(0);
    EXPECT_EQ(note->role(), QAccessible::Notification);
    EXPECT_EQ(note->object(), QtPeerCore::widgetOf(P::spoken(f)));
    EXPECT_TRUE(note->state().invisible);
    EXPECT_FALSE(note->state().focusable);
    EXPECT_EQ(note->rect().size(), QSize(0, 0));

    // The showing that orca reads is heard in spoken_end_to_end.sh.
    type(u"szia");
    EXPECT_FALSE(note->state().invisible);
    EXPECT_EQ(note->text(QAccessible::Name).toStdString(), "A vágólapon: szia.");
    EXPECT_EQ(note->text(QAccessible::Description).toStdString(), "");
    type(u" ");
    EXPECT_FALSE(note->state().invisible);
    EXPECT_EQ(note->text(QAccessible::Name).toStdString(), "A sor üres, a vágólap nem változott.");
    // The status bar's own name and text stay what it shows.
    EXPECT_EQ(status->text(QAccessible::Name).toStdString(), "szia");
    EXPECT_EQ(status->textInterface()->text(0, -1).toStdString(), "szia");
}

} // namespace
