// Shows each widget in a window so a person can look at them:
//   widget_demo [PICTURE_FOLDER [SCREENSHOT.png]]
// The pictures are read from PICTURE_FOLDER (default: the working directory).
// With SCREENSHOT.png the window is saved there once shown, and the demo ends.
#include "ChatLabel.h"
#include "ChatText.h"
#include "ImagePanel.h"
#include "Images.h"
#include "NumField.h"
#include "RvButton.h"
#include "Window.h"

#include "QtBackend.h"
#include "QtPeerCore.h"

#include <QApplication>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Shows what the widgets report in the status line and ends on the close box.
class DemoWindow final : public Window {
public:
    DemoWindow() : Window(u"Ravola widgets") {}

    // main points this at the status label once that is added; the events below write to it.
    ChatLabel* status = nullptr;

    // After the status update, every event still goes on to Window::handleEvent, whose result is
    // returned.
    bool handleEvent(Event& e) override {
        switch (e.id) {
        case Event::WINDOW_DESTROY:
            // This ends QApplication::exec in main, which then returns its status.
            QApplication::quit();
            break;
        case RvButton::MOUSE_ENTER:
            status->setText(e.arg);
            break;
        case RvButton::MOUSE_EXIT:
            status->setText(u"Kész.");
            break;
        case RvButton::BUTTON_UP:
            status->setText(u"$FFFF00$Felengedve: $ $" + e.arg);
            break;
        case NumField::VALUE_CHANGED: {
            // The digits from std::to_string are ASCII, so widening them byte by byte gives the
            // same text in UTF-16; for example, -12 becomes u"-12".
            const auto value = static_cast<NumField*>(e.target)->getValue();
            const std::string digits = std::to_string(value);
            status->setText(u"Érték: " + std::u16string(digits.begin(), digits.end()));
            break;
        }
        case Event::ACTION_EVENT:
            status->setText(u"$00FF00$Enter: $ $" + e.arg);
            break;
        default:
            break;
        }
        return Window::handleEvent(e);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtBackend backend;
    // The backend is installed before any widget exists. It is declared before the window, so it
    // is destroyed after it.
    ToolkitBackend::install(&backend);
    if (argc > 1) {
        std::filesystem::current_path(argv[1]);
    }
    // The pictures load after the change of folder, so their relative names are found in
    // PICTURE_FOLDER.
    Images::initImages();

    DemoWindow window;
    window.setIconImage(Images::icon_img);
    window.setBackground(Color(192, 192, 192));
    window.reshape(100, 100, 360, 190);

    auto& input = window.add(std::make_unique<ChatText>());
    input.setFont(Font(u"Helvetica", Font::BOLD, 13));
    input.reshape(8, 28, 344, 24);

    // Button k gets the id '1'+k and the image at index k, so the button with id "1" shows
    // f5_buttonImg.
    const std::shared_ptr<Image> methodImages[] = {Images::f5_buttonImg, Images::f1_buttonImg,
                                                   Images::f2_buttonImg, Images::f3_buttonImg,
                                                   Images::f4_buttonImg};
    for (int k = 0; k < 5; ++k) {
        const std::u16string id(1, static_cast<char16_t>(u'1' + k));
        auto& b = window.add(
            std::make_unique<RvButton>(methodImages[k], u"$FF8000$Módszer " + id, id, true));
        // The buttons sit at x = 8, 38, 68, 98 and 128; only the first starts with its state set.
        b.reshape(8 + k * 30, 58, 30, 26);
        b.setState(k == 0);
    }
    const Color colours[] = {Color(0, 255, 255), Color(255, 255, 0), Color(40, 40, 160)};
    for (int k = 0; k < 3; ++k) {
        auto& b = window.add(std::make_unique<RvButton>(
            u"Szín" + std::u16string(1, static_cast<char16_t>(u'1' + k)), u"Egy szín gombja."));
        b.setButtonColor(colours[k]);
        // The colour buttons span x 8 to 158, which leaves room for the exit button at 170.
        b.reshape(8 + k * 50, 90, 50, 22);
    }
    auto& exit = window.add(std::make_unique<RvButton>(u"Kilépés", u"Bezárja az ablakot."));
    exit.reshape(170, 90, 60, 22);

    auto& logo = window.add(std::make_unique<ImagePanel>(Images::logo_img));
    logo.reshape(250, 58, 96, 54);

    auto& status = window.add(std::make_unique<ChatLabel>(u"Kész."));
    status.setFont(Font(u"SansSerif", Font::PLAIN, 10));
    status.setForeground(Color(255, 255, 255));
    status.setBackground(Color(0, 36, 74));
    // The height comes from preferredSize after the font is set, so the font call must come first.
    status.reshape(8, 120, 344, status.preferredSize().height);
    window.status = &status;

    auto& spin = window.add(std::make_unique<NumField>(Images::ArrowDown_img, Images::ArrowUp_img));
    spin.reshape(250, 116, 72, 24);
    // The label is narrowed to 236 wide, ending at x 244, before the number field at 250.
    status.reshape(8, 120, 236, status.preferredSize().height);

    auto& arrows =
        window.add(std::make_unique<ChatLabel>(u"$FF0000$Nyíl $ $fel", ChatLabel::ARROW_UP));
    arrows.reshape(8, 145, 168, 20);
    auto& arrowsDown = window.add(std::make_unique<ChatLabel>(u"le", ChatLabel::ARROW_DOWN));
    arrowsDown.reshape(184, 145, 168, 20);

    window.show();
    input.requestFocus();
    if (argc > 2) {
        // One pass of events lets the window be laid out and painted before grab. The result is 0
        // when the file is saved and 1 otherwise, without entering the event loop.
        QApplication::processEvents();
        return QtPeerCore::widgetOf(window)->grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    // This runs until WINDOW_DESTROY calls quit.
    return QApplication::exec();
}
