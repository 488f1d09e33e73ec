#pragma once

#include "ChatComposer.h"
#include "ClipboardCopy.h"
#include "RavolaSettings.h"
#include "SettingsNotice.h"
#include "SettingsProblem.h"
#include "WaitingCall.h"
#include "Window.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Announcer;
class ChatLabel;
class ChatText;
class ChooseColor;
class MethodButtons;
class RvButton;

// The main window: the input line, the colour, prefix, suffix, exit and help
// buttons, the five colouring-method buttons and the status line. It owns the
// whole colouring state of the application, one RavolaSettings, loaded from
// and saved to the preferences file as it is; a dialog is given the settings
// it edits, and the window reads them back when the dialog has closed.
class RavolaFrame final : public Window {
public:
    static const std::array<std::u16string, 12> STATTEXT;
    static const std::array<std::u16string, 7> BUTTEXT;
    static const std::array<Color, 3> STATCOLOR;
    static const std::u16string READYTEXT;
    static const std::u16string NONETEXT;
    static const std::u16string PROGRAMNAME;
    // How long the status line tells that a line was cut before it shows
    // what was copied.
    static const int CUTNOTICE_MILLIS;

    RavolaFrame();
    ~RavolaFrame() override;

    void layout() override;
    bool handleEvent(Event& e) override;

    // The settings cannot be kept in this run: the user's folder could not
    // be made, for `reason` (the English words of standard error; `problem`
    // the same for the user). Said in a notice once the window shows; at
    // the exit nothing is saved and a notice says so.
    void settingsUnavailable(const std::string& reason, const SettingsProblem& problem);

private:
    friend struct RavolaFrameProbe; // lets the tests look inside

    void drawframe();
    void loadPreferences();
    void savePreferences();
    // A notice about the settings over this window, at once or once the
    // event loop runs on (`soon`).
    void showSettingsNotice(SettingsNotice::Occasion occasion, const SettingsProblem& problem,
                            bool soon);
    // Recomputes preText and postText from the prefix, suffix, methods and
    // colours; renderPrefix and renderSuffix each recompute one of them.
    void renderAffixes();
    void renderPrefix();
    void renderSuffix();
    void showHoverText(const Event& e);
    void selectMethod(const Event& e);
    void enterLine(const Event& e);
    // The end of Enter, once the clipboard took the line or stayed busy.
    void lineCopied(const std::u16string& typed, const ChatComposer::Line& line);
    void lineRefused();
    // A new text in the status line, in place of one still to come.
    void showStatus(const std::u16string& text);
    void closeAndExit(bool save);
    // The dialog commands of the colour, prefix, suffix and help buttons.
    void openDialog(const Event& e);
    void showColorChoose(int n);

    RavolaSettings settings; // the colours, the three methods, prefix and suffix
    // The settings as the file gave them at the start: what the save at the
    // exit compares with, so that it keeps what another copy saved meanwhile
    // in the keys this window has not changed.
    RavolaSettings settingsAsRead;
    std::u16string preText;
    std::u16string postText;
    bool hasDialog = false;
    // Method 5's shades: from the clock; a test gives a seed to compare the
    // window's lines with the command-line renderer's.
    ChatComposer::ShadeSeed shades;
    std::optional<std::string> settingsProblem; // why nothing can be saved
    SettingsProblem folderProblem;              // the same for the user

    ChatText* textField = nullptr;
    RvButton* buttCol1 = nullptr;
    RvButton* buttCol2 = nullptr;
    RvButton* buttCol3 = nullptr;
    RvButton* buttPre = nullptr;
    RvButton* buttPost = nullptr;
    RvButton* buttClose = nullptr;
    RvButton* buttHelp = nullptr;
    ChatLabel* labelStatus = nullptr;
    // In the status line: tells a screen reader what Enter put on the
    // clipboard (ClipboardSentence).
    Announcer* spoken = nullptr;
    // buttRend1 to buttRend5 (buttRend->button(k)), one per colouring method.
    std::unique_ptr<MethodButtons> buttRend;
    ChooseColor* chooseColor = nullptr;       // the colour chooser opened last
    std::unique_ptr<ChooseColor> lastChooser; // owns what chooseColor points to
    // The line of the last Enter on its way to the clipboard, and the
    // preview that follows the notice of a cut line in the status line; both
    // go with the window.
    ClipboardCopy copying;
    WaitingCall statusLater;
};
