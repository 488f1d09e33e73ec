#pragma once

#include "ToolkitBackend.h"

#include "WindowsHeaders.h"

#include <deque>
#include <functional>
#include <memory>
#include <span>

class GdiFontCache;
class Win32Clock;
class Win32PeerContext;

// The toolkit on the Windows API: a window per component (our own class
// for the self-painted ones, edit controls for the text fields), GDI
// drawing, WIC pictures, timers, the clipboard, MSAA for screen readers and
// the thread's message loop. One hidden window of its own holds the peers
// not yet put into a window and receives the timers and the posted work.
// Each peer is given what it needs of the backend (Win32PeerContext).
class Win32Backend final : public ToolkitBackend {
public:
    // Registers the window classes; needs COM on the thread (for pictures
    // and accessibility), as ToolkitSession::open sets it up.
    explicit Win32Backend(HINSTANCE instance);
    ~Win32Backend() override;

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
    // Windows keeps the clipboard's text after the program ends: nothing to do.
    void keepClipboardAfterExit() override;
    void exit(int status) override;

private:
    static LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
    void runLater();

    HINSTANCE instance_;
    HWND host_ = nullptr;
    std::unique_ptr<GdiFontCache> fonts_;
    std::unique_ptr<Win32Clock> clock_;
    std::unique_ptr<Win32PeerContext> peers_;
    std::deque<std::function<void()>> laterWork_;
};
