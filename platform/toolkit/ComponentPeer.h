#pragma once

#include "Font.h"
#include "Geometry.h"

#include <string>

// How a component takes the keyboard focus: never, by Tab and Shift+Tab
// only, or by Tab and by a click.
enum class FocusKind { None, Tab, TabAndClick };

// What a screen reader is told has changed about a component. Alert: the
// component (a Notification) has just been shown to be read out now.
enum class AccessibleChange { Name, Description, Checked, Value, Text, Alert };

// A component's native counterpart, made by the backend for each component
// and owned by it. The component keeps the portable state (bounds, colours,
// fonts, names) and tells its peer what the native side must show; the peer
// reports native input back through the component's entry points for the
// backend.
class ComponentPeer {
public:
    ComponentPeer() = default;
    ComponentPeer(const ComponentPeer&) = delete;
    ComponentPeer& operator=(const ComponentPeer&) = delete;
    virtual ~ComponentPeer() = default;

    // Puts this peer inside `parent`'s native area.
    virtual void attachTo(ComponentPeer& parent) = 0;
    // Bounds in the parent's native area (its insets already taken off).
    virtual void setGeometry(Rect bounds) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setFont(const Font& font) = 0;
    // Asks for a repaint soon; repaints coalesce.
    virtual void repaint() = 0;

    virtual void setFocusKind(FocusKind kind) = 0;
    virtual void requestFocus() = 0;
    virtual bool hasFocus() const = 0;
    // Makes `next` follow this peer in the Tab order.
    virtual void setTabSuccessor(ComponentPeer& next) = 0;

    // The name and description that the program set (empty: the
    // component's own); native text fields read them from here.
    virtual void setAccessibleName(const std::u16string& name) = 0;
    virtual void setAccessibleDescription(const std::u16string& description) = 0;
    // Tells a screen reader of a change; for Text, `before` is the text that
    // was shown.
    virtual void announce(AccessibleChange change, const std::u16string& before) = 0;

    // A point on the screen in this peer's own coordinates.
    virtual Point fromScreen(Point screen) const = 0;
};
