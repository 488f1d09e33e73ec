#pragma once

#include "Font.h"
#include "Geometry.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Clock;
class Component;
class ComponentPeer;
class EventLoop;
class FontFacts;
class Picture;
class TextAreaPeer;
class TextFieldPeer;
class Window;
class WindowPeer;

// Everything the toolkit needs of a native windowing system: a peer per
// component, font facts, pictures, the clock, notices, the clipboard, nested
// loops and the end of the program. One backend is installed at start-up
// (the Qt one on Linux, the Windows API one on Windows); the components
// reach it through current(). The toolkit's public headers name no native
// type: only a backend sees one.
class ToolkitBackend {
public:
    ToolkitBackend() = default;
    ToolkitBackend(const ToolkitBackend&) = delete;
    ToolkitBackend& operator=(const ToolkitBackend&) = delete;
    virtual ~ToolkitBackend() = default;

    // The installed backend; a program that builds a component before it has
    // installed one is stopped with a message (std::logic_error).
    static ToolkitBackend& current();
    // Installs `backend` (not owned; null removes it) and returns the one
    // that was installed.
    static ToolkitBackend* install(ToolkitBackend* backend);

    // Peers for `owner`: a plain area that the component paints itself, a
    // top-level window (a dialog once made one), and the native text fields.
    virtual std::unique_ptr<ComponentPeer> createPlainPeer(Component& owner) = 0;
    virtual std::unique_ptr<WindowPeer> createWindowPeer(Component& owner) = 0;
    virtual std::unique_ptr<TextFieldPeer> createTextFieldPeer(Component& owner) = 0;
    virtual std::unique_ptr<TextAreaPeer> createTextAreaPeer(Component& owner) = 0;

    virtual std::shared_ptr<const FontFacts> fontFacts(const Font& font) = 0;
    // Reads a picture file (an absolute path); a missing or unreadable file
    // gives a picture without pixels.
    virtual std::unique_ptr<Picture> readPicture(const std::filesystem::path& file) = 0;
    // Decodes a picture file's bytes held in memory (read or copied before it
    // returns); unreadable bytes give a picture without pixels.
    virtual std::unique_ptr<Picture> decodePicture(std::span<const unsigned char> bytes) = 0;

    // The real clock, on the event loop's timers.
    virtual Clock& clock() = 0;
    virtual std::unique_ptr<EventLoop> createEventLoop() = 0;
    // Runs `work` on the event thread after what is being handled now.
    virtual void later(std::function<void()> work) = 0;
    // Handles every event that is already waiting.
    virtual void sync() = 0;
    virtual Size screenSize() = 0;
    // The top-left corners on the screen of the shown top-level windows
    // titled `title`, of any program, as far as the system tells; this
    // one gives none.
    virtual std::vector<Point> windowsTitled(const std::u16string& title);
    // A modal notice with a title, a plain text, a detail shown secondary
    // (below the text, as plain text; none when empty; in sight, so a screen
    // reader reads it with the text) and an OK button, centred over `owner` (a
    // window that has just been hidden counts where it was; null: wherever
    // the system puts it). Returns once the user has closed it.
    virtual void showNotice(Window* owner, const std::u16string& title, const std::u16string& text,
                            const std::u16string& detail) = 0;

    // One attempt, without waiting: whether the text is on the clipboard
    // now (see Toolkit::setClipboardText).
    [[nodiscard]] virtual bool setClipboardText(const std::u16string& text) = 0;
    virtual std::u16string clipboardText() = 0;
    // See Toolkit::keepClipboardAfterExit.
    virtual void keepClipboardAfterExit() = 0;
    // Ends the event loop, which then returns `status`.
    virtual void exit(int status) = 0;
};
