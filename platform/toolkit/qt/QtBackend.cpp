#include "QtBackend.h"

#include "EventLoop.h"
#include "NativeBridge.h"
#include "QtClipboard.h"
#include "QtClock.h"
#include "QtFontFacts.h"
#include "QtPeer.h"
#include "QtPicture.h"
#include "QtTextAreaPeer.h"
#include "QtTextFieldPeer.h"
#include "QtWindowPeer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace {

class QtEventLoop final : public EventLoop {
public:
    void run() override { loop_.exec(); }
    void quit() override { loop_.quit(); }

private:
    QEventLoop loop_;
};

} // namespace

QtBackend::QtBackend()
    : clock_(std::make_unique<QtClock>()), clipboard_(std::make_unique<QtClipboard>()) {}

QtBackend::~QtBackend() = default;

std::unique_ptr<ComponentPeer> QtBackend::createPlainPeer(Component& owner) {
    return std::make_unique<QtPeer<ComponentPeer>>(owner, new BridgeWidget<QWidget>(true));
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

void QtBackend::showNotice(const std::u16string& title, const std::u16string& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdU16String(title),
                    QString::fromStdU16String(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // As the toolkit's windows: closing it never ends the program (the
    // program ends when it says so).
    box.setAttribute(Qt::WA_QuitOnClose, false);
    box.exec();
}

void QtBackend::setClipboardText(const std::u16string& text) {
    clipboard_->setText(text);
}

std::u16string QtBackend::clipboardText() {
    return clipboard_->text();
}

void QtBackend::keepClipboardAfterExit(const std::filesystem::path& keeper) {
    clipboard_->keepAfterExit(keeper);
}

void QtBackend::exit(int status) {
    QCoreApplication::exit(status);
}
