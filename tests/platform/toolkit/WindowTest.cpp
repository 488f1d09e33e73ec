/*
 * Checks how a Window maps itself and its children onto native widgets, read back through drive().
 * Children are placed in window coordinates, which include the frame's insets, while their native
 * bounds lie inside those insets. Showing a window validates it, running layout, which may reshape
 * the window. show on a modal dialog returns only after the dialog is disposed.
 */
#include "Window.h"

#include "Canvas.h"
#include "Dialog.h"
#include "Panel.h"
#include "ToolkitBackend.h"
#include "ToolkitDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A canvas that asks for a fixed size.
class Box final : public Canvas {
public:
    Size preferredSize() override { return {40, 30}; }
};

// Lays its one child out below the insets and sizes itself around it.
class SizingWindow final : public Window {
public:
    // add returns a reference to the child the window now owns, kept here as box.
    SizingWindow() : box(add(std::make_unique<Box>())) {}

    void layout() override {
        ++layouts;
        const Insets in = insets();
        const Size pref = box.preferredSize();
        box.reshape(in.left + 10, in.top + 5, pref.width, pref.height);
        reshape(location().x, location().y, in.left + 10 + pref.width + 10 + in.right,
                in.top + 5 + pref.height + 5 + in.bottom);
    }

    Box& box;
    int layouts = 0;
};

TEST(WindowTest, ChildrenAtWindowPositionsSitInsideTheInsets) {
    Window window;
    window.reshape(50, 60, 200, 100);
    auto& child = window.add(std::make_unique<Panel>());
    child.reshape(10, 30, 20, 15);
    auto& inner = child.add(std::make_unique<Canvas>());
    inner.reshape(3, 4, 5, 6);

    // The 200 by 100 window less insets 23, 4, 4, 4 leaves 192 by 73. The child's 10,30 becomes
    // 6,7, while the inner canvas, placed in the panel's own coordinates, keeps its bounds.
    EXPECT_EQ(drive().nativeBounds(window), (Rect{0, 0, 192, 73}));
    EXPECT_EQ(drive().nativeBounds(child), (Rect{6, 7, 20, 15}));
    EXPECT_EQ(drive().nativeBounds(inner), (Rect{3, 4, 5, 6}));
    EXPECT_EQ(window.insets(), (Insets{23, 4, 4, 4}));
}

TEST(WindowTest, ValidatingRunsLayoutWhichMayResizeTheWindow) {
    SizingWindow window;
    EXPECT_EQ(window.layouts, 0);

    window.show();

    EXPECT_EQ(window.layouts, 1);
    // The width is 4 + 10 + 40 + 10 + 4 = 68 and the height 23 + 5 + 30 + 5 + 4 = 67; without the
    // insets the native area is 60 by 40.
    EXPECT_EQ(window.size(), (Size{68, 67}));
    EXPECT_EQ(drive().nativeBounds(window), (Rect{0, 0, 60, 40}));
    EXPECT_EQ(drive().nativeBounds(window.box), (Rect{10, 5, 40, 30}));
    EXPECT_FALSE(window.isResizable());
}

TEST(WindowTest, AModalDialogBlocksItsCallerUntilDisposed) {
    Window owner;
    owner.reshape(100, 80, 200, 150);
    owner.show();
    Dialog dialog(owner, u"Dialog", true);
    dialog.reshape(dialog.location().x, dialog.location().y, 120, 90);
    EXPECT_EQ(dialog.location(), (Point{120, 100}));

    bool closedByTimer = false;
    bool wasActive = false;
    // The queued work runs inside the loop that the dialog's show runs, since show does not return
    // until the dialog is disposed.
    ToolkitBackend::current().later([&] {
        wasActive = Dialog::activeModal() == &dialog && drive().isShown(dialog);
        closedByTimer = true;
        Dialog::activeModal()->dispose();
    });
    dialog.show();

    EXPECT_TRUE(closedByTimer);
    EXPECT_TRUE(wasActive);
    EXPECT_EQ(Dialog::activeModal(), nullptr);
    EXPECT_FALSE(drive().isShown(dialog));
}

} // namespace
