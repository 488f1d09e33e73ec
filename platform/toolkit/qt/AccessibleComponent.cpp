/*
 * Gives Qt's accessibility layer a view of components that paint themselves. A factory, registered
 * once by install(), hands Qt an AccessibleFieldText for our text fields and areas and an
 * AccessibleComponent for a plain QWidget that is a NativeBridge whose owner is not Native; for
 * anything else it returns null, so Qt's own interfaces apply. Every query goes through
 * component(), which reads the bridge's owner at call time, and answers from the component's
 * accessible role, name, description, checked state, value and text. Without an owner the answers
 * fall back to QAccessibleWidget's, or Pane for the role. send() hands each event to the single
 * process-wide observer first and then to Qt.
 */
#include "AccessibleComponent.h"

#include "AccessibleFieldText.h"
#include "Component.h"
#include "NativeBridge.h"

#include <QWidget>

#include <algorithm>

namespace {

// Returning null lets Qt go on to the next factory, and in the end to its default interface.
QAccessibleInterface* componentFactory(const QString& className, QObject* object) {
    // Our text fields and areas answer text questions themselves (a
    // native word finder may never return); asked before Qt's own factory,
    // which was installed first.
    if (AccessibleFieldText::describes(className, object)) {
        return new AccessibleFieldText(static_cast<QWidget*>(object));
    }
    // Otherwise only the plain widgets that components paint themselves.
    if (className != QLatin1String("QWidget") || object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    // Only a widget that is also a NativeBridge carries an owner. A bridge with no owner still
    // gets an AccessibleComponent, which then answers as a plain widget.
    auto* bridge = dynamic_cast<NativeBridge*>(widget);
    // A Native component shows a real Qt widget, so Qt's own interface describes it better.
    if (bridge == nullptr ||
        (bridge->owner != nullptr && bridge->owner->accessibleRole() == AccessibleRole::Native)) {
        return nullptr;
    }
    return new AccessibleComponent(widget);
}

// Native, Pane and any value not listed all come out as Pane.
QAccessible::Role qtRole(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Window:
        return QAccessible::Window;
    case AccessibleRole::Dialog:
        return QAccessible::Dialog;
    case AccessibleRole::PushButton:
        return QAccessible::Button;
    case AccessibleRole::RadioButton:
        return QAccessible::RadioButton;
    case AccessibleRole::Label:
        return QAccessible::StaticText;
    case AccessibleRole::StatusBar:
        return QAccessible::StatusBar;
    case AccessibleRole::Notification:
        return QAccessible::Notification;
    case AccessibleRole::SpinBox:
        return QAccessible::SpinBox;
    case AccessibleRole::Slider:
        return QAccessible::Slider;
    case AccessibleRole::ColorChooser:
        return QAccessible::ColorChooser;
    case AccessibleRole::Native:
    case AccessibleRole::Pane:
        break;
    }
    return QAccessible::Pane;
}

// Set by observe() and read by send(); null means no observer, and setting a new one replaces the
// old.
AccessibleComponent::Observer observer = nullptr;

// Only these two roles get the press action in actionNames() and doAction().
bool isButton(AccessibleRole role) {
    return role == AccessibleRole::PushButton || role == AccessibleRole::RadioButton;
}

} // namespace

AccessibleComponent::AccessibleComponent(QWidget* widget) : QAccessibleWidget(widget) {}

// The static local is initialised once, even on concurrent first calls, so the factory is
// registered once however often install() runs.
void AccessibleComponent::install() {
    static const bool installed = [] {
        QAccessible::installFactory(componentFactory);
        return true;
    }();
    (void)installed;
}

void AccessibleComponent::send(QAccessibleEvent& event) {
    if (observer != nullptr) {
        observer(&event);
    }
    QAccessible::updateAccessibility(&event);
}

void AccessibleComponent::observe(Observer newObserver) {
    observer = newObserver;
}

// Looked up on each call instead of stored, so an owner that has gone is never used. The result is
// null when the widget is not a bridge or has no owner.
Component* AccessibleComponent::component() const {
    auto* bridge = dynamic_cast<NativeBridge*>(widget());
    return bridge != nullptr ? bridge->owner : nullptr;
}

QAccessible::Role AccessibleComponent::role() const {
    const Component* c = component();
    return c != nullptr ? qtRole(c->accessibleRole()) : QAccessible::Pane;
}

// An empty answer for Name, Description or Value, and every other kind of text, falls back to
// QAccessibleWidget's text. For example, a slider at 40 with no accessible text reads "40", and
// one with no value at all gets Qt's value.
QString AccessibleComponent::text(QAccessible::Text t) const {
    const Component* c = component();
    if (c == nullptr) {
        return QAccessibleWidget::text(t);
    }
    QString own;
    switch (t) {
    case QAccessible::Name:
        own = QString::fromStdU16String(c->accessibleName());
        break;
    case QAccessible::Description:
        own = QString::fromStdU16String(c->accessibleDescription());
        break;
    case QAccessible::Value:
        // The value in words when the component has them, else the number.
        if (const auto value = c->accessibleValue()) {
            own = QString::fromStdU16String(c->accessibleText());
            if (own.isEmpty()) {
                own = QString::number(value->current);
            }
        }
        break;
    default:
        break;
    }
    return own.isEmpty() ? QAccessibleWidget::text(t) : own;
}

// Starts from Qt's state of the widget and only adds to it. Checked is set only together with
// checkable, and roles for which showsText holds are marked read-only.
QAccessible::State AccessibleComponent::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (const Component* c = component()) {
        if (c->accessibleCheckable()) {
            s.checkable = true;
            s.checked = c->accessibleChecked();
        }
        if (showsText(c->accessibleRole())) {
            s.readOnly = true;
        }
    }
    return s;
}

// Checked on each cast, so a component whose value goes away stops offering the value interface at
// the next request.
void* AccessibleComponent::interface_cast(QAccessible::InterfaceType type) {
    const Component* c = component();
    if (type == QAccessible::ValueInterface && c != nullptr && c->accessibleValue()) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    // Labels and status bars show their text; a component with a value
    // shows its value as text (a screen reader reads a focused spin box's
    // value so).
    if (type == QAccessible::TextInterface && c != nullptr &&
        (showsText(c->accessibleRole()) || c->accessibleValue())) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// Qt's own actions stay in the list, with the press action placed first.
QStringList AccessibleComponent::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (const Component* c = component(); c != nullptr && isButton(c->accessibleRole())) {
        names.prepend(pressAction());
    }
    return names;
}

// The press is tried first, then the value actions, then Qt's. A null component skips both and
// goes to Qt.
void AccessibleComponent::doAction(const QString& actionName) {
    Component* c = component();
    if (c != nullptr && actionName == pressAction() && isButton(c->accessibleRole())) {
        // Queued: returns at once, refused while a modal dialog is open.
        c->pressFromAssistiveTool();
        return;
    }
    // Qt offers these two for anything with a value.
    const auto value = c != nullptr ? c->accessibleValue() : std::nullopt;
    if (value && (actionName == increaseAction() || actionName == decreaseAction())) {
        // The new value is clamped into the range. With current 9, step 2 and maximum 10, increase
        // sets 10, and decrease at minimum 0 stays 0.
        const int step = actionName == increaseAction() ? value->step : -value->step;
        c->setAccessibleValue(std::clamp(value->current + step, value->minimum, value->maximum));
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

// Space is given for the press action whatever the component's role.
QStringList AccessibleComponent::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction()) {
        return {QStringLiteral("Space")};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

// Every value getter returns an empty QVariant when there is no component or it has no value.
QVariant AccessibleComponent::currentValue() const {
    const Component* c = component();
    const auto value = c != nullptr ? c->accessibleValue() : std::nullopt;
    return value ? QVariant(value->current) : QVariant();
}

// The number goes to setAccessibleValue as given, without the clamp that doAction applies.
void AccessibleComponent::setCurrentValue(const QVariant& value) {
    Component* c = component();
    if (c != nullptr && c->accessibleValue() && value.canConvert<int>()) {
        c->setAccessibleValue(value.toInt());
    }
}

QVariant AccessibleComponent::maximumValue() const {
    const Component* c = component();
    const auto value = c != nullptr ? c->accessibleValue() : std::nullopt;
    return value ? QVariant(value->maximum) : QVariant();
}

QVariant AccessibleComponent::minimumValue() const {
    const Component* c = component();
    const auto value = c != nullptr ? c->accessibleValue() : std::nullopt;
    return value ? QVariant(value->minimum) : QVariant();
}

QVariant AccessibleComponent::minimumStepSize() const {
    const Component* c = component();
    const auto value = c != nullptr ? c->accessibleValue() : std::nullopt;
    return value ? QVariant(value->step) : QVariant();
}

QString AccessibleComponent::shownText() const {
    const Component* c = component();
    return c != nullptr ? QString::fromStdU16String(c->accessibleText()) : QString();
}

// No selection exists: both offsets are 0 for any index.
void AccessibleComponent::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

// A negative end or one past the text means the end, and the start is clamped into 0..end. With
// "Ready", text(2, -1) gives "ady", and text(7, 3) clamps the start to 3 and gives "".
QString AccessibleComponent::text(int startOffset, int endOffset) const {
    const QString all = shownText();
    if (endOffset < 0 || endOffset > all.size()) {
        endOffset = static_cast<int>(all.size());
    }
    startOffset = std::clamp(startOffset, 0, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

int AccessibleComponent::characterCount() const {
    return static_cast<int>(shownText().size());
}

// No character has a position: every rectangle is empty.
QRect AccessibleComponent::characterRect(int) const {
    return {};
}

// No point maps to an offset.
int AccessibleComponent::offsetAtPoint(const QPoint&) const {
    return -1;
}

// No attributes: an empty run at the offset itself.
QString AccessibleComponent::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}
