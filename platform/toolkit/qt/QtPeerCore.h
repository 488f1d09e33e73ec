#pragma once

#include "ComponentPeer.h"

#include <functional>

class Component;
class QEvent;
class QWidget;

// The Qt side of one component: its widget (owned), the native settings
// that every kind of peer shares, and the translation of Qt's input, paint
// and close events into the component's entry points.
class QtPeerCore {
public:
    // Takes ownership of `widget`, a BridgeWidget.
    QtPeerCore(Component& owner, QWidget* widget);
    QtPeerCore(const QtPeerCore&) = delete;
    QtPeerCore& operator=(const QtPeerCore&) = delete;
    virtual ~QtPeerCore();

    Component& owner() const { return owner_; }
    QWidget* widget() const { return widget_; }

    // The widget of a component (this backend's peers only); for the
    // backend and its tests.
    static QWidget* widgetOf(const Component& c);
    // The component whose widget is `w` or an ancestor of `w`, or null.
    static Component* componentOf(QWidget* w);

    // A Qt event of the widget, with Qt's own handling of it to fall back on;
    // returns what the widget's event() returns.
    bool event(QEvent* event, const std::function<bool(QEvent*)>& native);
    // Paints the widget through the component.
    void paint();

    void attachTo(ComponentPeer& parent);
    void setGeometry(Rect bounds);
    void setVisible(bool visible);
    void setEnabled(bool enabled);
    bool isEnabled() const;
    void setFont(const Font& font);
    void repaint();
    void setFocusKind(FocusKind kind);
    void requestFocus();
    bool hasFocus() const;
    void setTabSuccessor(ComponentPeer& next);
    void setAccessibleName(const std::u16string& name);
    void setAccessibleDescription(const std::u16string& description);
    void announce(AccessibleChange change, const std::u16string& before);
    Point fromScreen(Point screen) const;

private:
    bool mouseEvent(QEvent* event, const std::function<bool(QEvent*)>& native);
    bool keyEvent(QEvent* event, const std::function<bool(QEvent*)>& native);

    Component& owner_;
    QWidget* widget_;
};
