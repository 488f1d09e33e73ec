#include "QtBackend.h"

#include "EventLoop.h"
#include "ForwardingPeer.h"
#include "NativeBridge.h"
#include "NoticePlacement.h"
#include "QtClipboard.h"
#include "QtClock.h"
#include "QtFontFacts.h"
#include "QtPeerCore.h"
#include "QtPicture.h"
#include "QtTextAreaPeer.h"
#include "QtTextFieldPeer.h"
#include "QtWindowPeer.h"
#include "Window.h"
#include "X11TopLevels.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QShowEvent>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

class QtEventLoop final : public EventLoop {
public:
    void run() override { loop_.exec(); }
    void quit() override { loop_.quit(); }

private:
    QEventLoop loop_;
};

// A message box centred over its parent's window, kept on that window's
// screen. Qt's own placement guesses at the size of the window frames and
// leaves the box off the middle.
class CentredMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // lays the box out, so its size is known
        if (!event->spontaneous() && parentWidget() != nullptr) {
            centreOver(*parentWidget()->window());
        }
    }

private:
    void centreOver(const QWidget& owner) {
        const QRect client = owner.geometry();
        // Without a screen there is nothing to keep the box inside.
        QRect free(-(1 << 29), -(1 << 29), 1 << 30, 1 << 30);
        if (const QScreen* screen = owner.screen()) {
            free = screen->availableGeometry();
        }
        // The frame is the window manager's and not known before the box is
        // mapped: the client area is what is kept on the screen.
        const Point at = noticePlacement({client.x(), client.y(), client.width(), client.height()},
                                         {width(), height()}, Insets{},
                                         {free.x(), free.y(), free.width(), free.height()});
        // A window is moved by its frame's corner: its client area lies
        // that far inside it.
        move(QPoint(at.x, at.y) - (geometry().topLeft() - pos()));
    }
};

} // namespace

QtBackend::QtBackend(std::filesystem::path clipboardKeeper)
    : clock_(std::make_unique<QtClock>()),
      clipboard_(std::make_unique<QtClipboard>(std::move(clipboardKeeper))) {}

QtBackend::~QtBackend() = default;

std::unique_ptr<ComponentPeer> QtBackend::createPlainPeer(Component& owner) {
    return std::make_unique<ForwardingPeer<ComponentPeer, QtPeerCore>>(
        owner, new BridgeWidget<QWidget>(true));
}

std::unique_ptr<WindowPeer> QtBackend::createWindowPeer(Component& owner) {
    return std::make_unique<QtWindowPeer>(owner);
}

std::unique_ptr<TextFieldPeer> QtBackend::createTextFieldPeer(Component& owner) {
    return std::make_unique<QtTextFieldPeer>(owner);
}

std::unique_ptr<TextAreaPeer> QtBackend::createTextAreaPeer(Component& owner) {
    return std::make_unique<QtTextAreaPeer>(owner);
}

std::shared_ptr<const FontFacts> QtBackend::fontFacts(const Font& font) {
    return std::make_shared<QtFontFacts>(font);
}

std::unique_ptr<Picture> QtBackend::readPicture(const std::filesystem::path& file) {
    return std::make_unique<QtPicture>(file);
}

std::unique_ptr<Picture> QtBackend::decodePicture(std::span<const unsigned char> bytes) {
    return std::make_unique<QtPicture>(bytes);
}

Clock& QtBackend::clock() {
    return *clock_;
}

std::unique_ptr<EventLoop> QtBackend::createEventLoop() {
    return std::make_unique<QtEventLoop>();
}

void QtBackend::later(std::function<void()> work) {
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(work));
}

void QtBackend::sync() {
    QCoreApplication::processEvents();
}

Size QtBackend::screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const QSize s = screen->size();
    return {s.width(), s.height()};
}

std::vector<Point> QtBackend::windowsTitled(const std::u16string& title) {
    // Asked of the X server on Qt's own connection; nothing off X11.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return {};
    }
    return X11TopLevels::titled(x11->connection(), QString::fromStdU16String(title).toStdString());
}

void QtBackend::showNotice(Window* owner, const std::u16string& title, const std::u16string& text,
                           const std::u16string& detail) {
    QWidget* parent = owner != nullptr ? QtPeerCore::widgetOf(*owner) : nullptr;
    // On the heap, watched: a parent destroyed while the box waits takes
    // the box with it.
    const QPointer<QMessageBox> box =
        new CentredMessageBox(QMessageBox::Warning, QString::fromStdU16String(title),
                              QString::fromStdU16String(text), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    if (!detail.empty()) {
        // Below the text as the box's informative text, plain: in sight,
        // not behind a button, so a screen reader reads it with the text.
        const QString shown = QString::fromStdU16String(detail);
        box->setInformativeText(shown);
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == shown) {
                label->setTextFormat(Qt::PlainText);
            }
        }
    }
    // The OK button is the box's only control. Qt lets the labels' selectable
    // text take the focus, and when the box comes up on a loaded machine the
    // window's activation may hand it to the text: the screen reader then
    // says "label" rather than the button, and Enter goes nowhere visible.
    for (QLabel* label : box->findChildren<QLabel*>()) {
        label->setFocusPolicy(Qt::NoFocus);
    }
    // Application modal, as every notice of the program: no window takes
    // input until it is closed.
    box->setWindowModality(Qt::ApplicationModal);
    // As the toolkit's windows: closing it never ends the program (the
    // program ends when it says so).
    box->setAttribute(Qt::WA_QuitOnClose, false);
    box->exec();
    delete box.data();
}

bool QtBackend::setClipboardText(const std::u16string& text) {
    return clipboard_->setText(text);
}

std::u16string QtBackend::clipboardText() {
    return clipboard_->text();
}

void QtBackend::keepClipboardAfterExit() {
    clipboard_->keepAfterExit();
}

void QtBackend::exit(int status) {
    QCoreApplication::exit(status);
}
