#pragma once

#include "Component.h"
#include "QtPeerCore.h"
#include "Window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QPoint>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A window that records every event reaching its handleEvent.
class RecordingWindow final : public Window {
public:
    struct Seen {
        const Component* target;
        int id;
        std::u16string arg;
        int key;
        friend bool operator==(const Seen&, const Seen&) = default;
    };

    bool handleEvent(Event& e) override {
        seen.push_back({e.target, e.id, e.arg, e.key});
        return Window::handleEvent(e);
    }

    // The events with the given ids, in order.
    std::vector<Seen> only(std::initializer_list<int> ids) const {
        std::vector<Seen> out;
        for (const Seen& s : seen) {
            for (int id : ids) {
                if (s.id == id) {
                    out.push_back(s);
                }
            }
        }
        return out;
    }

    std::vector<Seen> seen;
};

inline QImage grab(const Component& c) {
    return QtPeerCore::widgetOf(c)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline Color pixel(const QImage& img, int x, int y) {
    const QColor c = img.pixelColor(x, y);
    return Color(c.red(), c.green(), c.blue());
}

// The pointer at window position (x, y) (window coordinates include the
// insets).
inline QPoint client(int x, int y) {
    return QPoint(x - Window::windowInsets.left, y - Window::windowInsets.top);
}

// The bounding box of the pixels of one colour, or an empty rectangle.
inline QRect inkBox(const QImage& img, Color ink, QRect within) {
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (pixel(img, x, y) == ink) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

// What the window shows on the screen: its client area as last painted.
inline QImage onScreen(const Component& window) {
    QWidget* w = QtPeerCore::widgetOf(window);
    return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Puts `text` on the clipboard and pastes it into the text field through the
// field's own context menu, opened by a right click as a user would.
inline void pasteFromContextMenu(const Component& field, const QString& text) {
    QApplication::clipboard()->setText(text);
    QWidget* w = QtPeerCore::widgetOf(field);
    QWindow* native = w->window()->windowHandle();
    const QPoint at = w->mapTo(w->window(), QPoint(w->width() / 2, w->height() / 2));
    QTest::mouseMove(native, at);
    QTest::mouseClick(native, Qt::RightButton, {}, at);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "no context menu";
    QAction* paste = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->text().startsWith(QStringLiteral("&Paste"))) {
            paste = a;
        }
    }
    ASSERT_NE(paste, nullptr) << "no Paste in the context menu";
    paste->trigger();
    menu->close();
    QApplication::processEvents();
}
