#pragma once

#include "ColorSlots.h"
#include "Dialog.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class ChatLabel;
class ChooseColor;
class MethodButtons;
class RvButton;
class TextField;
struct RavolaSettings;

// The modal dialog that edits the prefix or the suffix of the settings: its
// text, its method (1 to 3) and its two colours. Which of the two it edits is
// given; its title (the text of the button that opened it) is only shown.
// OK (or Enter) writes text and method back; the colours are written by the
// colour chooser it opens, and Mégse puts them back.
class PrePost final : public Dialog {
public:
    static const std::array<std::u16string, 6> STATTEXT;
    static const std::array<std::u16string, 4> BUTTEXT;
    static const std::u16string READYTEXT;

    // The piece of the chat line that a dialog edits.
    enum class Piece { PREFIX, SUFFIX };

    // A dialog of `owner` (the main window) that edits `piece` of `master`,
    // which must outlive it.
    PrePost(Window& owner, RavolaSettings& master, Piece piece, const std::u16string& title,
            bool modal);
    ~PrePost() override;

    void layout() override;
    bool handleEvent(Event& e) override;

private:
    friend struct PrePostProbe; // lets the tests look inside

    void drawframe();
    void showColorChoose(std::size_t slot);

    TextField* prepostField = nullptr;
    // buttF1 to buttF3 (buttF->button(k)), for the methods 1 to 3.
    std::unique_ptr<MethodButtons> buttF;
    RvButton* buttCol1 = nullptr;
    RvButton* buttCol2 = nullptr;
    RvButton* buttOk = nullptr;
    RvButton* buttCancel = nullptr;
    ChatLabel* labelStat = nullptr;
    RavolaSettings& master; // the settings whose prefix or suffix it edits
    std::array<Color, 2> ppColor;
    std::int32_t ppRendMode = 1;
    // The first of the two colour slots it edits, ColorSlots::PREFIX or
    // SUFFIX; the second is the one after it.
    std::size_t status = ColorSlots::PREFIX;
    std::u16string title;
    std::unique_ptr<ChooseColor> chooseColor;
};
