#pragma once

#include "ToolkitBackend.h"

#include <filesystem>
#include <memory>
#include <span>

class QtClipboard;
class QtClock;

// The toolkit on Qt 6 Widgets. Needs a QApplication for as long as it is
// installed; the program's ToolkitSession (QtSession.cpp) makes both, the
// tests make their own.
class QtBackend final : public ToolkitBackend {
public:
    // `clipboardKeeper`: the helper program that keeps the program's last
    // copy on the X11 clipboard after it ends (QtClipboard::keepAfterExit);
    // empty when the program has none.
    explicit QtBackend(std::filesystem::path clipboardKeeper = {});
    ~QtBackend() override;

    std::unique_ptr<ComponentPeer> createPlainPeer(Component& owner) override;
    std::unique_ptr<WindowPeer> createWindowPeer(Component& owner) override;
    std::unique_ptr<TextFieldPeer> createTextFieldPeer(Component& owner) override;
    std::unique_ptr<TextAreaPeer> createTextAreaPeer(Component& owner) override;

    std::shared_ptr<const FontFacts> fontFacts(const Font& font) override;
    std::unique_ptr<Picture> readPicture(const std::filesystem::path& file) override;
    std::unique_ptr<Picture> decodePicture(std::span<const unsigned char> bytes) override;

    Clock& clock() override;
    std::unique_ptr<EventLoop> createEventLoop() override;
    void later(std::function<void()> work) override;
    void sync() override;
    Size screenSize() override;
    std::vector<Point> windowsTitled(const std::u16string& title) override;
    void showNotice(Window* owner, const std::u16string& title, const std::u16string& text,
                    const std::u16string& detail) override;

    bool setClipboardText(const std::u16string& text) override;
    std::u16string clipboardText() override;
    void keepClipboardAfterExit() override;
    void exit(int status) override;

private:
    std::unique_ptr<QtClock> clock_;
    std::unique_ptr<QtClipboard> clipboard_;
};
