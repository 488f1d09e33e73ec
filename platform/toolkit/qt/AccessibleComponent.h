#pragma once

#include <QAccessibleWidget>

class Component;

// What Qt's accessibility bridge (AT-SPI on Linux) sees of a component that
// paints itself: its role, name, description, checked state, value, shown
// text and press action all come from the component. Qt makes one for each
// such native widget through the factory that install() registers; the text
// fields keep Qt's own description, named by the component.
class AccessibleComponent final : public QAccessibleWidget,
                                  public QAccessibleValueInterface,
                                  public QAccessibleTextInterface {
public:
    explicit AccessibleComponent(QWidget* widget);

    // Registers the factory with Qt, once.
    static void install();
    // Tells Qt (and so a screen reader) of a change, and the observer, if
    // any: tests watch the events there, as Qt passes them on only while a
    // screen reader listens.
    static void send(QAccessibleEvent& event);
    using Observer = void (*)(QAccessibleEvent* event);
    static void observe(Observer observer);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // The shown text, read-only: no selection, no cursor.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    // The component, or null while the widget is being torn down.
    Component* component() const;
    QString shownText() const;
};
