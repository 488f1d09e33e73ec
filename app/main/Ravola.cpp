/*
 * Holds the one main window for the program's lifetime.
 */
#include "Ravola.h"

#include "Images.h"
#include "RavolaFrame.h"

std::unique_ptr<RavolaFrame> Ravola::ravolaFrame;

void Ravola::main(const std::vector<std::u16string>& /*args*/) {
    ravolaFrame = std::make_unique<RavolaFrame>();
    ravolaFrame->show();
}

void Ravola::release() {
    // The window goes before the pictures it was given.
    ravolaFrame.reset();
    Images::releaseImages();
}
