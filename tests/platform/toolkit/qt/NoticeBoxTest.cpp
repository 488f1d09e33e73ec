#include "NoticeBox.h"

#include "QtPeerCore.h"
#include "Window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Notice = NoticeBox::Notice;

// What a message box showed, noted as it opened.
struct SeenBox {
    std::u16string title;
    std::u16string text;
    std::u16string detail;
    bool warning = false;
    bool detailPlain = false; // the detail's label shows its text as plain text
    bool onlyOkTakesFocus = false; // no label takes the focus from the OK button
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* parent = nullptr;
    QRect geometry;
    QString spoken; // every text that Qt's accessibility gives of the box and its parts
};

// Every name, description and value of an accessible object and its
// children: what a screen reader can read of it.
QString accessibleTexts(QAccessibleInterface* object) {
    if (object == nullptr) {
        return {};
    }
    QString all = object->text(QAccessible::Name) + "\n" + object->text(QAccessible::Description) +
                  "\n" + object->text(QAccessible::Value) + "\n";
    for (int i = 0; i < object->childCount(); ++i) {
        all += accessibleTexts(object->child(i));
    }
    return all;
}

// Closes the next modal message box as a user would, with its OK button,
// after noting what it showed; gives up after a few seconds.
void closeNextBox(std::vector<SeenBox>& seen, int triesLeft = 500) {
    QTimer::singleShot(10, [&seen, triesLeft] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            if (triesLeft > 0) {
                closeNextBox(seen, triesLeft - 1);
            }
            return;
        }
        SeenBox s;
        s.title = box->windowTitle().toStdU16String();
        s.text = box->text().toStdU16String();
        s.detail = box->informativeText().toStdU16String();
        s.warning = box->icon() == QMessageBox::Warning;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (!box->informativeText().isEmpty() && label->text() == box->informativeText()) {
                s.detailPlain = label->textFormat() == Qt::PlainText && label->isVisible();
            }
        }
        s.onlyOkTakesFocus = true;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            s.onlyOkTakesFocus = s.onlyOkTakesFocus && label->focusPolicy() == Qt::NoFocus;
        }
        s.modality = box->windowModality();
        s.parent = box->parentWidget();
        s.geometry = box->geometry();
        s.spoken = accessibleTexts(QAccessible::queryAccessibleInterface(box));
        seen.push_back(s);
        box->button(QMessageBox::Ok)->click();
    });
}

// Shows the notice from the application's event loop, as the program
// shows it, and closes it; what the box showed.
std::vector<SeenBox> showFromTheLoop(const std::function<void()>& show) {
    std::vector<SeenBox> seen;
    QTimer::singleShot(0, qApp, [&seen, &show] {
        closeNextBox(seen);
        show();
        QTimer::singleShot(50, qApp, [] { QCoreApplication::exit(0); });
    });
    QApplication::exec();
    return seen;
}

TEST(NoticeBox, ShowsAModalBoxAndReturnsWhenItIsClosed) {
    // Closing the box must not be taken for the end of the program.
    int lastWindowClosed = 0;
    const QMetaObject::Connection watch = QObject::connect(
        qApp, &QGuiApplication::lastWindowClosed, [&lastWindowClosed] { ++lastWindowClosed; });
    const std::vector<SeenBox> seen = showFromTheLoop([] {
        NoticeBox::show(nullptr,
                        {u"Lombány", u"A beállítások mentése nem sikerült.\n\n<b>not bold</b>",
                         u"Permission denied <i>not italic</i>"});
    });
    QObject::disconnect(watch);
    EXPECT_EQ(lastWindowClosed, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, u"Lombány");
    EXPECT_EQ(seen[0].text, u"A beállítások mentése nem sikerült.\n\n<b>not bold</b>");
    // The detail below the text, as plain text, in sight: a screen reader
    // reads it with the text.
    EXPECT_EQ(seen[0].detail, u"Permission denied <i>not italic</i>");
    EXPECT_TRUE(seen[0].detailPlain);
    EXPECT_TRUE(seen[0].spoken.contains("A beállítások mentése nem sikerült."))
        << seen[0].spoken.toStdString();
    EXPECT_TRUE(seen[0].spoken.contains("Permission denied <i>not italic</i>"))
        << seen[0].spoken.toStdString();
    EXPECT_TRUE(seen[0].warning);
    // The OK button keeps the focus: a label that could take it (as Qt's
    // labels of selectable text do) took it when the box came up on a
    // loaded machine, and the screen reader said "label" instead of the
    // button.
    EXPECT_TRUE(seen[0].onlyOkTakesFocus);
    EXPECT_EQ(seen[0].modality, Qt::ApplicationModal);
    EXPECT_EQ(seen[0].parent, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(NoticeBox, ANoticeWithoutDetailShowsTheTextAlone) {
    const std::vector<SeenBox> seen = showFromTheLoop([] {
        NoticeBox::show(nullptr, {u"Lombány", u"Csak szöveg.", u""});
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, u"Csak szöveg.");
    EXPECT_EQ(seen[0].detail, u"");
}

// The box belongs to its owner window and opens centred over it: over a
// window that shows, over one that has just been hidden (the exit's notice
// comes after the window has gone), and kept on the screen when the window
// stands at its edge.
TEST(NoticeBox, TheBoxOpensCentredOverItsOwner) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        QRect owner;  // the window's bounds
        bool hidden;  // the window is hidden before the notice
        bool centred; // else only kept on the screen
    };
    const Case cases[] = {
        {"a window that shows", {screen.left() + 60, screen.top() + 40, 420, 300}, false, true},
        {"a window just hidden", {screen.left() + 100, screen.top() + 90, 380, 260}, true, true},
        {"a window at the screen's corner",
         {screen.right() - 120, screen.bottom() - 60, 150, 80},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window owner(u"Ablak");
        owner.reshape(c.owner.x(), c.owner.y(), c.owner.width(), c.owner.height());
        owner.show();
        QWidget* widget = QtPeerCore::widgetOf(owner);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        if (c.hidden) {
            owner.dispose();
        }
        const QRect ownerArea = widget->geometry();
        const std::vector<SeenBox> seen = showFromTheLoop([&owner] {
            NoticeBox::show(&owner, {u"Lombány", u"A beállításokat nem sikerült menteni.",
                                     u"No space left on device"});
        });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].parent, widget);
        EXPECT_EQ(seen[0].modality, Qt::ApplicationModal);
        EXPECT_TRUE(screen.contains(seen[0].geometry))
            << seen[0].geometry.x() << "," << seen[0].geometry.y() << " "
            << seen[0].geometry.width() << "x" << seen[0].geometry.height();
        if (c.centred) {
            EXPECT_LE(std::abs(seen[0].geometry.center().x() - ownerArea.center().x()), 1);
            EXPECT_LE(std::abs(seen[0].geometry.center().y() - ownerArea.center().y()), 1);
        } else {
            // As near the window as the screen allows: against the edges it
            // stands at.
            EXPECT_EQ(seen[0].geometry.right(), screen.right());
            EXPECT_EQ(seen[0].geometry.bottom(), screen.bottom());
        }
    }
}

TEST(NoticeBox, AReplacedShowerGetsTheNoticesWithTheirOwner) {
    struct Seen {
        Window* owner;
        Notice notice;
    };
    std::vector<Seen> seen;
    const NoticeBox::Shower previous =
        NoticeBox::replaceShower([&seen](Window* owner, const Notice& notice) {
            seen.push_back({owner, notice});
        });
    Window window(u"Ablak");
    NoticeBox::show(&window, {u"a", u"now", u"why"});
    NoticeBox::showSoon(&window, {u"b", u"later", u""});
    // An owner gone before the notice shows leaves it without one.
    auto gone = std::make_unique<Window>(u"Másik");
    NoticeBox::showSoon(gone.get(), {u"c", u"orphan", u""});
    gone.reset();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].owner, &window);
    EXPECT_EQ(seen[0].notice, (Notice{u"a", u"now", u"why"}));
    QApplication::processEvents();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].owner, &window);
    EXPECT_EQ(seen[1].notice, (Notice{u"b", u"later", u""}));
    EXPECT_EQ(seen[2].owner, nullptr);
    EXPECT_EQ(seen[2].notice.text, u"orphan");
    NoticeBox::replaceShower(previous);
}

} // namespace
