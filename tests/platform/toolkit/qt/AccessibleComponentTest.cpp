#include "AccessibleComponent.h"
#include "QtPeerCore.h"

#include "AccessibilityProbe.h"
#include "Canvas.h"
#include "Dialog.h"
#include "Label.h"
#include "TextArea.h"
#include "TextField.h"
#include "Window.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A component that is a button to a screen reader and counts its presses.
class PressCounter final : public Canvas {
public:
    AccessibleRole accessibleRole() const override { return AccessibleRole::PushButton; }
    bool isFocusTraversable() const override { return true; }
    bool focusOnClick() const override { return false; }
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
        {&field, QAccessible::EditableText, "Mező"}, // Qt's own line edit
        {&pane, QAccessible::Pane, ""},
        {&button, QAccessible::Button, "Gomb"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(accessible(*c.c), nullptr) << c.name;
        EXPECT_EQ(accessible(*c.c)->role(), c.role) << c.name;
        EXPECT_EQ(accessibleName(*c.c).toStdString(), c.name);
    }
    EXPECT_EQ(accessibleDescription(button).toStdString(), "Megnyomja.");
    // The window lists its components in the order they were added.
    ASSERT_EQ(accessible(window)->childCount(), 4);
    EXPECT_EQ(accessible(window)->child(3)->object(), QtPeerCore::widgetOf(button));
}

TEST(AccessibleComponent, ThePressActionPressesAndAButtonIsReachedByTabOnly) {
    Window window;
    auto& button = window.add(std::make_unique<PressCounter>());
    QAccessibleActionInterface* actions = accessible(button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(button.presses, 1);
    EXPECT_EQ(QtPeerCore::widgetOf(button)->focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(accessible(button)->state().focusable);
}

TEST(AccessibleComponent, ALabelsTextIsReadAndItsChangesAreTold) {
    Window window;
    auto& label = window.add(std::make_unique<Label>(u"Kész."));
    QAccessibleTextInterface* text = accessible(label)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), "Kész.");
    AccessibilityEvents events;
    label.setText(u"Másolva.");
    label.setText(u"Másolva."); // no change, nothing to tell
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
    EXPECT_EQ(QtPeerCore::widgetOf(area)->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface* a = accessible(area);
    EXPECT_TRUE(a->state().readOnly);
    EXPECT_EQ(a->textInterface()->text(0, a->textInterface()->characterCount()).toStdString(),
              "Olvasható szöveg.");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(QtPeerCore::widgetOf(window)));
    field.requestFocus();
    QTest::keyClick(QtPeerCore::widgetOf(field), Qt::Key_Tab);
    EXPECT_TRUE(field.hasFocus()) << "the only stop of the Tab order";
}

} // namespace
