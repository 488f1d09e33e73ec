#include "Ravola.h"

#include "Images.h"
#include "RavolaFrame.h"

#include <string_view>

std::unique_ptr<RavolaFrame> Ravola::ravolaFrame;

void Ravola::main(const std::vector<std::u16string>& /*args*/) {
    ravolaFrame = std::make_unique<RavolaFrame>();
    ravolaFrame->show();
}

void Ravola::release() {
    ravolaFrame.reset();
    Images::releaseImages();
}

std::optional<std::string>
Ravola::displayProblem(const char* platform, const char* display, const char* waylandDisplay,
                       const std::function<bool(const char* display)>& canConnect) {
    const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
    if (set(platform) ? std::string_view(platform).substr(0, 3) != "xcb" : set(waylandDisplay)) {
        return std::nullopt; // another platform; Qt reports its own failures
    }
    if (!set(display)) {
        return "cannot open the display: DISPLAY is not set";
    }
    if (!canConnect(display)) {
        return "cannot open the display \"" + std::string(display) + "\"";
    }
    return std::nullopt;
}
