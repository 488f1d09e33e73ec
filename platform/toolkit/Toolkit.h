#pragma once

#include "Geometry.h"

#include <filesystem>
#include <memory>
#include <string>

class Image;

// Application-wide services of the layer.
class Toolkit final {
public:
    Toolkit() = delete;

    // Fetches an image by file name, relative to the working directory; never
    // fails (see Image).
    static std::shared_ptr<Image> getImage(const std::u16string& fileName);
    // Handles every event that is already waiting.
    static void sync();
    // The primary screen's size in pixels.
    static Size getScreenSize();

    // Replaces the system clipboard's contents with plain text, the
    // program's own copy (see keepClipboardAfterExit).
    static void setClipboardText(const std::u16string& text);
    // The system clipboard's plain text (empty when it holds none).
    static std::u16string getClipboardText();
    // Called as the program ends: lets what this program put on the
    // clipboard last (its line, or text copied from one of its text fields)
    // outlast it. On X11 a running clipboard manager saves it when
    // the application is torn down; where none runs, the helper program
    // `keeper` (the program says which; empty when it has none) takes it
    // over before this returns and holds it until another program takes the
    // clipboard. The helper gets that text and the server time at
    // which the program took the clipboard (the time, a line break, then
    // the line as UTF-8, on standard input), takes it with that time, so a
    // copy that another program made since is never replaced, and answers
    // "held", "manager" (a clipboard manager runs) or "newer" on standard
    // output. Does nothing when the clipboard is not this program's (never
    // copied, or taken over since) or on other platforms, whose clipboard (a
    // Wayland compositor's, for one) keeps the text itself or not at all.
    static void keepClipboardAfterExit(const std::filesystem::path& keeper);

    // Ends the application's event loop, which then returns `status`; the
    // program ends in an orderly way once the current event is handled.
    static void exit(int status);
};
