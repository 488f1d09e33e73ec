/*
 * Checks what a screen reader sees of the toolkit's components through Qt's accessibility
 * interfaces, which accessible(), accessibleName() and accessibleDescription() fetch. Roles come
 * from each component's kind or its accessibleRole(), and names from titles, label text or
 * setAccessibleName. A press action is queued rather than run in the call, and is refused behind a
 * modal dialog, as a click is. A label reports its text changes, and a read-only text area stays
 * readable but leaves the Tab order.
 */
#include "AccessibleComponent.h"
#include "QtPeerCore.h"

#include "AccessibilityProbe.h"
#include "Canvas.h"
#include "Dialog.h"
#include "Label.h"
#include "TextArea.h"
#include "TextField.h"
#include "ToolkitBackend.h"
#include "Window.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A component that is a button to a screen reader and counts its presses.
class PressCounter final : public Canvas {
public:
    AccessibleRole accessibleRole() const override { return AccessibleRole::PushButton; }
    // Reached by focus traversal but not focused on click, which the bridge shows as Qt::TabFocus.
    bool isFocusTraversable() const override { return true; }
    bool focusOnClick() const override { return false; }
    // Called when a press action is delivered, not when doAction is called.
    void accessiblePress() override { ++presses; }
    int presses = 0;
};

TEST(AccessibleComponent, RolesAndNamesComeFromTheComponents) {
    Window window(u"Ablak");
    Dialog dialog(window, u"Párbeszéd", false);
    auto& label = window.add(std::make_unique<Label>(u"Címke"));
    auto& field = window.add(std::make_unique<TextField>(5));
    field.setAccessibleName(u"Mező");
    auto& pane = window.add(std::make_unique<Canvas>());
    auto& button = window.add(std::make_unique<PressCounter>());
    button.setAccessibleName(u"Gomb");
    button.setAccessibleDescription(u"Megnyomja.");
    struct Case {
        const Component* c;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {&window, QAccessible::Window, "Ablak"},
        {&dialog, QAccessible::Dialog, "Párbeszéd"},
        {&label, QAccessible::StaticText, "Címke"},
        {&field, QAccessible::EditableText, "Mező"}, // a line edit
        {&pane, QAccessible::Pane, ""},
        {&button, QAccessible::Button, "Gomb"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(accessible(*c.c), nullptr) << c.name;
        EXPECT_EQ(accessible(*c.c)->role(), c.role) << c.name;
        // Names are compared as UTF-8, so the accented names must come through unchanged.
        EXPECT_EQ(accessibleName(*c.c).toStdString(), c.name);
    }
    EXPECT_EQ(accessibleDescription(button).toStdString(), "Megnyomja.");
    // The window lists its components in the order they were added.
    ASSERT_EQ(accessible(window)->childCount(), 4);
    // The label, field, pane and button are the four children; the dialog, though owned by the
    // window, is not one of them, so index 3 is the button.
    EXPECT_EQ(accessible(window)->child(3)->object(), QtPeerCore::widgetOf(button));
}

TEST(AccessibleComponent, ThePressActionPressesAndAButtonIsReachedByTabOnly) {
    Window window;
    auto& button = window.add(std::make_unique<PressCounter>());
    QAccessibleActionInterface* actions = accessible(button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(button.presses, 0); // the call returns first
    QApplication::processEvents();
    EXPECT_EQ(button.presses, 1);
    EXPECT_EQ(QtPeerCore::widgetOf(button)->focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(accessible(button)->state().focusable);
}

// A button whose press opens a modal dialog, as Szín1 or Súgó do, and
// waits in it until it is closed. A safety close comes after a second.
class DialogOpener final : public Canvas {
public:
    explicit DialogOpener(Window& owner) : owner_(owner) {}
    AccessibleRole accessibleRole() const override { return AccessibleRole::PushButton; }
    // Runs the modal dialog on this call's stack. show blocks in the dialog's loop, and open and
    // inside point at the dialog only during that time; both are cleared once show returns, before
    // the dialog goes out of scope.
    void accessiblePress() override {
        ++opened;
        Dialog dialog(owner_, u"Párbeszéd", true);
        inside = &dialog.add(std::make_unique<PressCounter>());
        open = &dialog;
        // Qt drops a single-shot whose context object is destroyed before it fires, so the
        // dialog's widget is used as the context for this close.
        QTimer::singleShot(1000, QtPeerCore::widgetOf(dialog), [&dialog] { dialog.dispose(); });
        dialog.show();
        open = nullptr;
        inside = nullptr;
    }
    int opened = 0;
    Dialog* open = nullptr;
    PressCounter* inside = nullptr;

private:
    Window& owner_;
};

// A screen reader's press returns before the dialog it opens closes, and
// while a modal dialog is open a press outside it is refused, as a click
// is: pressing twice opens one dialog. A press inside the dialog works.
TEST(AccessibleComponent, APressReturnsAtOnceAndIsRefusedBehindAModalDialog) {
    Window window;
    auto& opener = window.add(std::make_unique<DialogOpener>(window));
    auto& other = window.add(std::make_unique<PressCounter>());
    QAccessibleActionInterface* actions = accessible(opener)->actionInterface();
    const QString press = QAccessibleActionInterface::pressAction();
    // A value of -1 shows that the callback never ran.
    int openedInside = -1;
    int insidePresses = -1;
    actions->doAction(press);
    actions->doAction(press);
    EXPECT_EQ(opener.opened, 0); // both calls have returned
    ToolkitBackend::current().later([&] {
        // In the dialog's loop, after the second press was refused.
        openedInside = opener.opened;
        // other lies behind the modal dialog, so its press is refused and its count stays 0.
        accessible(other)->actionInterface()->doAction(press);
        if (opener.inside != nullptr) {
            accessible(*opener.inside)->actionInterface()->doAction(press);
        }
        ToolkitBackend::current().later([&] {
            if (opener.open != nullptr) {
                // inside is set together with open, so it is non-null here.
                insidePresses = opener.inside->presses;
                opener.open->dispose();
            }
        });
    });
    // The first call delivers the first press, whose show runs the dialog's loop; the queued
    // callbacks run there and dispose the dialog before that call returns.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(openedInside, 1);
    EXPECT_EQ(opener.opened, 1);
    EXPECT_EQ(other.presses, 0);
    EXPECT_EQ(insidePresses, 1);
}

TEST(AccessibleComponent, ALabelsTextIsReadAndItsChangesAreTold) {
    Window window;
    auto& label = window.add(std::make_unique<Label>(u"Kész."));
    QAccessibleTextInterface* text = accessible(label)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), "Kész.");
    // Made before the changes, so the reports they cause can be looked up with about().
    AccessibilityEvents events;
    label.setText(u"Másolva.");
    label.setText(u"Másolva."); // no change, nothing to tell
    // An end of -1 reads to the end of the text.
    EXPECT_EQ(text->text(0, -1).toStdString(), "Másolva.");
    EXPECT_EQ(events.about(label, QAccessible::NameChanged).size(), 1u);
    const auto updates = events.about(label, QAccessible::TextUpdated);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].text.toStdString(), "Másolva.");
}

TEST(AccessibleComponent, AReadOnlyTextAreaIsReadButNotReachedByTab) {
    Window window;
    auto& area = window.add(std::make_unique<TextArea>(u"Olvasható szöveg.", 2, 20));
    auto& field = window.add(std::make_unique<TextField>(5));
    EXPECT_NE(QtPeerCore::widgetOf(area)->focusPolicy(), Qt::NoFocus);
    area.setEditable(false);
    // Becoming read-only takes the area out of the focus chain.
    EXPECT_EQ(QtPeerCore::widgetOf(area)->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface* a = accessible(area);
    EXPECT_TRUE(a->state().readOnly);
    EXPECT_EQ(a->textInterface()->text(0, a->textInterface()->characterCount()).toStdString(),
              "Olvasható szöveg.");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(QtPeerCore::widgetOf(window)));
    field.requestFocus();
    // With the read-only area out of the Tab order, Tab from the field comes back to the field.
    QTest::keyClick(QtPeerCore::widgetOf(field), Qt::Key_Tab);
    EXPECT_TRUE(field.hasFocus()) << "the only stop of the Tab order";
}

} // namespace
