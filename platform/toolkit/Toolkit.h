#pragma once

#include "Geometry.h"
#include "Image.h"

#include <memory>
#include <string>
#include <vector>

// Application-wide services of the layer.
class Toolkit final {
public:
    Toolkit() = delete;

    // Fetches an image by file name, relative to the working directory; never
    // fails (see Image). Where the file gives no picture, `standIn` does.
    static std::shared_ptr<Image> getImage(const std::u16string& fileName,
                                           ImageStandIn standIn = {});
    // Handles every event that is already waiting.
    static void sync();
    // The primary screen's size in pixels.
    static Size getScreenSize();
    // The top-left corners of the top-level windows titled `title` that
    // are shown on the screen, of this or any other program, as far as the
    // system tells.
    static std::vector<Point> windowsTitled(const std::u16string& title);

    // Replaces the system clipboard's contents with plain text, the
    // program's own copy (see keepClipboardAfterExit), in one attempt that
    // does not wait: false when the system refused it (another program
    // holds the clipboard), which leaves the clipboard as it was.
    // ClipboardCopy tries again for as long as a person waits.
    [[nodiscard]] static bool setClipboardText(const std::u16string& text);
    // The system clipboard's plain text (empty when it holds none).
    static std::u16string getClipboardText();
    // Called as the program ends: lets what this program put on the
    // clipboard last (its line, or text copied from one of its text fields)
    // outlast it where the system does not keep it by itself, and returns
    // once it is in safe hands. The backend knows how, or that nothing is
    // needed; it never replaces what another program has copied since.
    static void keepClipboardAfterExit();

    // Ends the application's event loop, which then returns `status`; the
    // program ends in an orderly way once the current event is handled.
    static void exit(int status);
};
