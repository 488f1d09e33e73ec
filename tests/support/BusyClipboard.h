#pragma once

#include "ComponentPeer.h"
#include "EventLoop.h"
#include "FontFacts.h"
#include "Picture.h"
#include "TextAreaPeer.h"
#include "TextFieldPeer.h"
#include "ToolkitBackend.h"
#include "WindowPeer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

// The clipboard as another program holding it open makes it: while `held`,
// every attempt to put a text there is refused and counted. Installed in
// front of the backend in use for as long as it lives, it passes everything
// else on to that backend, so the windows stay the real ones.
class BusyClipboard final : public ToolkitBackend {
public:
    BusyClipboard() : real_(*ToolkitBackend::install(this)) {}
    ~BusyClipboard() override { ToolkitBackend::install(&real_); }

    bool held = true;
    int refused = 0; // the attempts refused so far

    bool setClipboardText(const std::u16string& text) override {
        if (held) {
            ++refused;
            return false;
        }
        return real_.setClipboardText(text);
    }

    std::unique_ptr<ComponentPeer> createPlainPeer(Component& owner) override {
        return real_.createPlainPeer(owner);
    }
    std::unique_ptr<WindowPeer> createWindowPeer(Component& owner) override {
        return real_.createWindowPeer(owner);
    }
    std::unique_ptr<TextFieldPeer> createTextFieldPeer(Component& owner) override {
        return real_.createTextFieldPeer(owner);
    }
    std::unique_ptr<TextAreaPeer> createTextAreaPeer(Component& owner) override {
        return real_.createTextAreaPeer(owner);
    }
    std::shared_ptr<const FontFacts> fontFacts(const Font& font) override {
        return real_.fontFacts(font);
    }
    std::unique_ptr<Picture> readPicture(const std::filesystem::path& file) override {
        return real_.readPicture(file);
    }
    Clock& clock() override { return real_.clock(); }
    std::unique_ptr<EventLoop> createEventLoop() override { return real_.createEventLoop(); }
    void later(std::function<void()> work) override { real_.later(std::move(work)); }
    void sync() override { real_.sync(); }
    std::unique_ptr<Picture> decodePicture(std::span<const unsigned char> bytes) override {
        return real_.decodePicture(bytes);
    }
    Size screenSize() override { return real_.screenSize(); }
    std::vector<Point> windowsTitled(const std::u16string& title) override {
        return real_.windowsTitled(title);
    }
    void showNotice(Window* owner, const std::u16string& title, const std::u16string& text,
                    const std::u16string& detail) override {
        real_.showNotice(owner, title, text, detail);
    }
    std::u16string clipboardText() override { return real_.clipboardText(); }
    void keepClipboardAfterExit() override { real_.keepClipboardAfterExit(); }
    void exit(int status) override { real_.exit(status); }

private:
    ToolkitBackend& real_;
};
