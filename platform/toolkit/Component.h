#pragma once

#include "AccessibleRole.h"
#include "Color.h"
#include "Event.h"
#include "Font.h"
#include "FontMetrics.h"
#include "Geometry.h"
#include "ImageObserver.h"

#include <memory>
#include <optional>
#include <string>

class ComponentPeer;
class Container;
class Graphics;
class Painter;
class Window;

// The base of every component: bounds in its container's coordinates,
// colours and a font (each inherited from the container unless set),
// painting, one event entry with per-kind entries, and keyboard focus.
//
// Each component owns one peer, its native counterpart, made by the installed
// backend (ToolkitBackend); only the backend looks inside it. A component
// belongs to at most one container, which owns it.
class Component : public ImageObserver {
public:
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // Bounds, in the container's coordinates (a window's own bounds are in
    // screen coordinates and include its insets).
    virtual void reshape(int x, int y, int width, int height);
    void setBounds(int x, int y, int width, int height) { reshape(x, y, width, height); }
    void move(int x, int y) { reshape(x, y, bounds_.width, bounds_.height); }
    void resize(int width, int height) { reshape(bounds_.x, bounds_.y, width, height); }
    Rect bounds() const { return bounds_; }
    Point location() const { return {bounds_.x, bounds_.y}; }
    Size size() const { return {bounds_.width, bounds_.height}; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    // Whether (x, y), in own coordinates, lies inside the component.
    bool inside(int x, int y) const;

    virtual Size preferredSize();
    virtual Size minimumSize();

    virtual void setBackground(Color c);
    virtual void setForeground(Color c);
    virtual void setFont(const Font& font);
    // Own value, else the container's; the defaults are light grey, black and
    // Font::defaultFont().
    Color getBackground() const;
    Color getForeground() const;
    Font getFont() const;
    FontMetrics getFontMetrics(const Font& font) const { return FontMetrics(font); }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    void setEnabled(bool enabled);
    bool isEnabled() const;

    // Painting. The toolkit calls update(g) for every repaint; the default
    // clears to the background colour and calls paint(g). A component that
    // covers its whole area overrides update to call only paint.
    virtual void paint(Graphics& g);
    virtual void update(Graphics& g);
    // Asks for a repaint soon (coalesced).
    void repaint();
    // Repaints when an animated image has a new frame.
    void imageUpdate(Image& image) override;

    // Events. handleEvent's default calls the per-kind entry for the id and
    // returns its result; the per-kind entries' defaults consume nothing.
    virtual bool handleEvent(Event& e);
    virtual bool mouseDown(Event& e, int x, int y);
    virtual bool mouseUp(Event& e, int x, int y);
    virtual bool mouseMove(Event& e, int x, int y);
    virtual bool mouseDrag(Event& e, int x, int y);
    virtual bool mouseEnter(Event& e, int x, int y);
    virtual bool mouseExit(Event& e, int x, int y);
    virtual bool keyDown(Event& e, int key);
    virtual bool keyUp(Event& e, int key);
    virtual bool action(Event& e, const std::u16string& arg);
    // Gives `e` to handleEvent; when not consumed, to the container (with x
    // and y moved into its coordinates), and so on up to the window. Returns
    // whether anything consumed it.
    bool deliverEvent(Event& e);

    // Focus. A traversable component takes the focus by Tab and Shift+Tab,
    // in the order the components were added, and, when focusOnClick, by a
    // click too.
    virtual bool isFocusTraversable() const;
    virtual bool focusOnClick() const { return true; }
    void requestFocus();
    bool hasFocus() const;

    // Accessibility: what a screen reader is told about the component. The
    // name and description set here win over the component's own.
    virtual void setAccessibleName(const std::u16string& name);
    void setAccessibleDescription(const std::u16string& description);
    std::u16string accessibleName() const;
    std::u16string accessibleDescription() const;
    virtual AccessibleRole accessibleRole() const { return AccessibleRole::Pane; }
    // Checkable components (radio buttons) and their state.
    virtual bool accessibleCheckable() const { return false; }
    virtual bool accessibleChecked() const { return false; }
    // A number within limits (spin boxes and sliders).
    struct AccessibleValue {
        int current = 0;
        int minimum = 0;
        int maximum = 0;
        int step = 1;
    };
    virtual std::optional<AccessibleValue> accessibleValue() const { return std::nullopt; }
    virtual void setAccessibleValue(int /*value*/) {}
    // The text a label shows, as plain text; for a component with a value,
    // the value in words (empty: the number says it all).
    virtual std::u16string accessibleText() const { return {}; }
    // What the press action of a button does: what a click does.
    virtual void accessiblePress() {}
    // A screen reader's press, as the backends receive it: refused (false)
    // when a click would be, on a disabled component or while a modal dialog
    // other than the component's own window is open; otherwise
    // accessiblePress runs on the event loop after the call has returned
    // (checked again then), so that a dialog it opens never holds the
    // screen reader's call.
    bool pressFromAssistiveTool();

    Container* getParent() const { return parent_; }
    // The window this component is in (itself for a window), or null.
    Window* getWindow() { return topLevel().asWindow(); }
    // This component as a window, or null when it is not one.
    virtual Window* asWindow() { return nullptr; }

    // The native counterpart; for the backend and its tests.
    ComponentPeer& peer() const { return *peer_; }
    // A handle that expires when the component is destroyed.
    std::weak_ptr<Component*> liveness() const { return self_; }

    // Entry points for the backend: native input, already translated into
    // an event record whose target is this component.
    // A mouse event at `screen`: pointer crossings first, then delivery.
    // Returns whether anything consumed it; when nothing did and
    // nativeMouse() is true, the backend lets the native side handle it.
    bool mouseFromNative(Event& e, Point screen);
    // A key event: delivered; returns whether anything consumed it. When
    // nothing did, the backend lets the native side handle it and then calls
    // keyAfterNative.
    bool keyFromNative(Event& e);
    void keyAfterNative(const Event& e) { afterNativeKey(e); }
    // The close box of a window.
    void closeFromNative();
    // Paints through the backend's painter, whose origin is the native
    // area's (0, 0).
    void paintFromNative(Painter& painter);
    // Whether the native side sees mouse events that nothing consumed.
    virtual bool nativeMouse() const { return false; }
    // Own-coordinate offset of the native area's (0, 0); non-zero for
    // windows, whose insets lie outside it.
    virtual Point clientOrigin() const { return {0, 0}; }

protected:
    // The name and description the component gives itself.
    virtual std::u16string ownAccessibleName() const { return {}; }
    virtual std::u16string ownAccessibleDescription() const { return {}; }
    // Tell a screen reader that the name, description, checked state, value
    // or shown text (from `before` to the new accessibleText) has changed,
    // or that the component has just been shown as an alert to read out.
    void accessibleNameChanged();
    void accessibleDescriptionChanged();
    void accessibleCheckedChanged();
    void accessibleValueChanged();
    // A value spoken as its text (a spin box's): the text's change, when it
    // changed from `textBefore`, goes first, so that a screen reader that
    // reads the text on the value's change finds it new; then the value's.
    void accessibleValueChanged(const std::u16string& textBefore);
    void accessibleTextChanged(const std::u16string& before);
    void accessibleAlert();
    // Applies isFocusTraversable and focusOnClick to the native widget.
    void applyFocusPolicy();
    // Tells the container that `id` happened here: calls its handleEvent
    // directly with a record whose target is this component, carrying `arg`
    // and `color`, and ignores the result. Does nothing without a container.
    void notifyContainer(int id, std::u16string arg = {}, Color color = {});
    // Whether the component has asked to be shown; windows start hidden.
    void setVisibleFlag(bool visible) { visible_ = visible; }
    // A component whose peer is a plain area that it paints itself.
    Component();
    // Takes ownership of `peer`, the native counterpart.
    explicit Component(std::unique_ptr<ComponentPeer> peer);
    // Applies the bounds to the native side.
    virtual void applyGeometry();
    // Runs after the native handling of a key that nothing consumed.
    virtual void afterNativeKey(const Event& e);
    // For a window: the pointer is at `screen` (screen coordinates) as a
    // component in it gets a mouse event from the native side, which the
    // exit and enter events of that move must come before.
    virtual void trackPointer(Point /*screen*/) {}
    // The window whose components alone take a screen reader's press now:
    // the innermost modal dialog being shown (Dialog keeps it), or null.
    static Component* modalWindow();
    static void setModalWindow(Component* window);

private:
    friend class Container;

    // The component at the top of this one's chain of containers.
    Component& topLevel();
    // Whether a click could reach this component now: enabled, and no modal
    // dialog shown but its own window.
    bool pressable();

    std::unique_ptr<ComponentPeer> peer_;
    std::shared_ptr<Component*> self_;
    Container* parent_ = nullptr;
    Rect bounds_;
    std::optional<Color> background_;
    std::optional<Color> foreground_;
    std::optional<Font> font_;
    std::u16string accessibleName_;
    std::u16string accessibleDescription_;
    bool visible_ = true;
};
