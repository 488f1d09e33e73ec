#pragma once

#include "Dialog.h"

#include <string>

class ImagePanel;
class Label;
class TextArea;

// The modal help window: the usage text, a credit line, a contact line (left
// out, its row empty, while there is no address to give) and the animated
// logo. Any key press or the close box closes it.
class Help final : public Dialog {
public:
    static const std::u16string helpText;
    static const std::u16string wroteBy;
    static const std::u16string e_mail;

    Help(Window& parent, const std::u16string& title, bool modal);

    void layout() override;
    bool handleEvent(Event& e) override;

private:
    friend struct HelpProbe; // lets the tests look inside

    TextArea* Texts = nullptr;
    Label* progBy = nullptr;
    Label* eMail = nullptr; // null without an address
    ImagePanel* imgPanel = nullptr;
};
