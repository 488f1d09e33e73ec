#pragma once

#include "Component.h"
#include "QtPeerCore.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

// Puts `text` on the clipboard and pastes it into the text field through the
// field's own context menu, opened by a right click as a user would: Qt's
// native editor, whose menu only Qt shows.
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
