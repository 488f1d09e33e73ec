#include "ScreenReaderCatchUp.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the accessibility layer would have been told, in order: "active WINDOW" for a
// window that became active, "focus NAME" for a focused control.
std::vector<std::string>& told() {
    static std::vector<std::string> events;
    return events;
}

void note(QAccessibleEvent* event) {
    QObject* object = event->object();
    if (event->type() == QAccessible::Focus && object != nullptr) {
        told().push_back("focus " + object->objectName().toStdString());
    }
}

// Notes each activation that reaches a window: the screen reader's bridge
// watches them pass through the application.
class ActivationWatch final : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            told().push_back("active " + target->objectName().toStdString());
        }
        return false;
    }
};

// A window with an input line that has the focus, shown and active.
struct ActiveWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* input = new QLineEdit(window.get());
    ActivationWatch watch;

    ActiveWindow() {
        window->installEventFilter(&watch);
        window->setObjectName("window");
        input->setObjectName("input");
        (new QVBoxLayout(window.get()))->addWidget(input);
        window->show();
        QApplication::setActiveWindow(window.get());
        input->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

class ScreenReaderCatchUpTest : public ::testing::Test {
protected:
    void SetUp() override { told().clear(); }

    // What a screen reader arriving now would be told, once the event loop
    // has turned.
    static std::vector<std::string> arrives(ScreenReaderCatchUp& catchUp, bool active) {
        told().clear();
        catchUp.accessibilityActiveChanged(active);
        QApplication::processEvents();
        return told();
    }
};

} // namespace

// The bridge starts while the window is active: the window's activation and
// its focus are told, after the bridge's own start (the next turn of the loop).
TEST_F(ScreenReaderCatchUpTest, AScreenReaderThatComesLateHearsTheActiveWindowAndItsFocus) {
    ActiveWindow shown;
    ScreenReaderCatchUp catchUp(note);
    told().clear();
    catchUp.accessibilityActiveChanged(true);
    EXPECT_TRUE(told().empty()) << "told before the bridge is ready";
    QApplication::processEvents();
    EXPECT_EQ(told(), (std::vector<std::string>{"active window", "focus input"}));
}

// Nothing is told twice or for nothing: no window active yet (its own
// activation comes later and is told by the bridge), the screen reader
// leaving, or the window closed before the loop turned.
TEST_F(ScreenReaderCatchUpTest, NothingIsToldWithoutAnActiveWindowOrWhenTheReaderLeaves) {
    ScreenReaderCatchUp catchUp(note);
    EXPECT_EQ(arrives(catchUp, true), std::vector<std::string>{});
    ActiveWindow shown;
    EXPECT_EQ(arrives(catchUp, false), std::vector<std::string>{});
    told().clear();
    catchUp.accessibilityActiveChanged(true);
    shown.window.reset();
    QApplication::processEvents();
    EXPECT_EQ(told(), std::vector<std::string>{});
}
