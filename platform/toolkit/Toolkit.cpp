/*
 * Routes the application-wide services to the installed backend, except images, which
 * Image::fromFile loads. The other calls go through ToolkitBackend::current() and so throw
 * std::logic_error while no backend is installed.
 */
#include "Toolkit.h"

#include "Image.h"
#include "ToolkitBackend.h"

std::shared_ptr<Image> Toolkit::getImage(const std::u16string& fileName, ImageStandIn standIn) {
    return Image::fromFile(fileName, standIn);
}

void Toolkit::sync() {
    ToolkitBackend::current().sync();
}

Size Toolkit::getScreenSize() {
    return ToolkitBackend::current().screenSize();
}

std::vector<Point> Toolkit::windowsTitled(const std::u16string& title) {
    return ToolkitBackend::current().windowsTitled(title);
}

bool Toolkit::setClipboardText(const std::u16string& text) {
    // The backend's single attempt decides the result, which passes through unchanged.
    return ToolkitBackend::current().setClipboardText(text);
}

std::u16string Toolkit::getClipboardText() {
    return ToolkitBackend::current().clipboardText();
}

void Toolkit::keepClipboardAfterExit() {
    ToolkitBackend::current().keepClipboardAfterExit();
}

void Toolkit::exit(int status) {
    ToolkitBackend::current().exit(status);
}
