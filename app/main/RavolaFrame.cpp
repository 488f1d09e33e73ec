#include "RavolaFrame.h"

#include "Announcer.h"
#include "BuildConfig.h"
#include "ChatComposer.h"
#include "ChatLabel.h"
#include "ChatText.h"
#include "ChooseColor.h"
#include "ClipboardSentence.h"
#include "Colors.h"
#include "FirstPosition.h"
#include "Graphics.h"
#include "Help.h"
#include "Image.h"
#include "Images.h"
#include "MethodButtons.h"
#include "NoticeBox.h"
#include "NumberText.h"
#include "PrePost.h"
#include "PreferencesFile.h"
#include "RavolaSettings.h"
#include "RvButton.h"
#include "RvRender.h"
#include "SettingsNotice.h"
#include "StatusColors.h"
#include "Toolkit.h"

#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>

const std::array<std::u16string, 12> RavolaFrame::STATTEXT = {
    u"A kezdőszínt választja ki.",
    u"A második színt választja ki.",
    u"A harmadik színt választja ki.",
    u"Az előtagot szerkeszti.",
    u"Az utótagot szerkeszti.",
    u"Bezárja a Színezés ablakot.",
    u"Segítséget nyújt a program használatához.",
    u"Színezés a kezdőszínnel (Szín1).",
    u"Az első színből színátmenet a másodikba.",
    u"Az első színből színátmenet a másodikba, majd vissza.",
    u"Az első színből átmenet a másodikba, majd a harmadikba.",
    u"Véletlenszerű színezés az első színre (Szín1) alapozva.",
};

const std::array<std::u16string, 7> RavolaFrame::BUTTEXT = {
    u"Szín1", u"Szín2", u"Szín3", u"Előtag", u"Utótag", u"Kilépés", u"Súgó",
};

const std::array<Color, 3> RavolaFrame::STATCOLOR = StatusColors::STATCOLOR;

const std::u16string RavolaFrame::READYTEXT = u"Kész.";
const std::u16string RavolaFrame::NONETEXT = u"Nincs.";
const std::u16string RavolaFrame::PROGRAMNAME = BuildConfig::PROGRAM_NAME;
const int RavolaFrame::CUTNOTICE_MILLIS = 4000;

RavolaFrame::RavolaFrame() : Window(PROGRAMNAME) {
    Images::initImages();
    setIconImage(Images::icon_img);
    loadPreferences();
    drawframe();
    // Clear of another copy's window, which would hide this one exactly.
    const Rect b = bounds();
    const Point at = FirstPosition::choose(Toolkit::getScreenSize(), {b.width, b.height},
                                           Toolkit::windowsTitled(PROGRAMNAME));
    move(at.x, at.y);
}

RavolaFrame::~RavolaFrame() = default;

void RavolaFrame::renderAffixes() {
    renderPrefix();
    renderSuffix();
}

void RavolaFrame::renderPrefix() {
    preText = ChatComposer::renderPrefix(settings.prefix, settings.preRendMode, settings.color,
                                         shades.prefix())
                  .text;
}

void RavolaFrame::renderSuffix() {
    postText = ChatComposer::renderSuffix(settings.postfix, settings.postRendMode, settings.color,
                                          shades.suffix())
                   .text;
}

void RavolaFrame::loadPreferences() {
    std::string error;
    SettingsProblem problem;
    if (PreferencesFile::load(PreferencesFile::FILENAME, settings, &error, &problem) ==
        PreferencesFile::LoadStatus::Unreadable) {
        // The window starts from its initial settings; the save at the exit
        // keeps the file that was not read as a backup. Said on
        // standard error and, once the window shows, in a notice over it.
        std::cerr << "ravola: the settings were not read: " << error << '\n';
        showSettingsNotice(SettingsNotice::Occasion::NotRead, problem, true);
    }
    settingsAsRead = settings;
    renderAffixes();
}

void RavolaFrame::savePreferences() {
    std::string error;
    SettingsProblem problem;
    SettingsNotice::Occasion occasion = SettingsNotice::Occasion::NotSaved;
    if (settingsProblem) {
        // The working directory is not the user's folder: nothing is
        // written into it.
        error = "there is no folder for them (" + *settingsProblem + ")";
        problem = folderProblem;
        occasion = SettingsNotice::Occasion::NoFolderAtExit;
    } else if (PreferencesFile::saveChanges(PreferencesFile::FILENAME, settingsAsRead, settings,
                                            &error, &problem)) {
        return;
    }
    // Said on standard error and in a notice, which the program waits for:
    // over the window, which has just been hidden.
    std::cerr << "ravola: the settings were not saved: " << error << '\n';
    showSettingsNotice(occasion, problem, false);
}

void RavolaFrame::settingsUnavailable(const std::string& reason, const SettingsProblem& problem) {
    settingsProblem = reason;
    folderProblem = problem;
    showSettingsNotice(SettingsNotice::Occasion::NoFolder, problem, true);
}

void RavolaFrame::showSettingsNotice(SettingsNotice::Occasion occasion,
                                     const SettingsProblem& problem, bool soon) {
    const SettingsNotice::Words words = SettingsNotice::compose(occasion, problem);
    const NoticeBox::Notice notice{PROGRAMNAME, words.text, words.detail};
    if (soon) {
        NoticeBox::showSoon(this, notice);
    } else {
        NoticeBox::show(this, notice);
    }
}

void RavolaFrame::drawframe() {
    const Font statusFont(u"SansSerif", Font::PLAIN, 10);
    const Font inputFont(u"Helvetica", Font::BOLD, 13);
    setBackground(Colors::lightGrey);
    setForeground(Colors::black);

    auto textButton = [this](int k) {
        return std::make_unique<RvButton>(BUTTEXT[static_cast<std::size_t>(k)],
                                          STATTEXT[static_cast<std::size_t>(k)]);
    };
    auto input = std::make_unique<ChatText>();
    input->setFont(inputFont);
    input->setAccessibleName(u"Szöveg");
    auto col1 = textButton(0);
    col1->setButtonColor(settings.color[0]);
    auto col2 = textButton(1);
    col2->setButtonColor(settings.color[1]);
    auto col3 = textButton(2);
    col3->setButtonColor(settings.color[2]);
    auto pre = textButton(3);
    auto post = textButton(4);
    auto close = textButton(5);
    auto help = textButton(6);
    auto status = std::make_unique<ChatLabel>(READYTEXT);
    status->setFont(statusFont);
    status->setForeground(Colors::white);
    status->setBackground(Colors::statusBackground);
    // The status line is the window's status bar to a screen reader, which
    // reads it on request; what Enter copied is also said at once, by a
    // notification inside it.
    status->setStatusBar();
    spoken = &status->add(std::make_unique<Announcer>());

    textField = &add(std::move(input));
    buttCol1 = &add(std::move(col1));
    buttCol2 = &add(std::move(col2));
    buttCol3 = &add(std::move(col3));
    buttPre = &add(std::move(pre));
    buttPost = &add(std::move(post));
    buttClose = &add(std::move(close));
    buttHelp = &add(std::move(help));
    labelStatus = &add(std::move(status));
    // The five method buttons come last, described by STATTEXT[7] to [11].
    buttRend = std::make_unique<MethodButtons>(*this, std::span(STATTEXT).subspan(7, 5),
                                               settings.rendMode);
    validate();
}

void RavolaFrame::layout() {
    if (!buttRend) {
        return; // the controls do not exist yet (the method buttons come last)
    }
    const Insets in = insets();
    const int g = 3;
    const int x0 = in.left + 1;
    const int y0 = in.top + 1;
    const int th = textField->preferredSize().height;
    const int rw = buttRend->button(1).preferredSize().width;
    const int bh = buttCol1->preferredSize().height;
    const int cw = rw * 5 / 3;
    const int pw = buttClose->preferredSize().width + 4;
    const int sh = labelStatus->preferredSize().height;
    const int row1 = th + g + y0;
    const int row2 = row1 + g + bh;
    const int xr = 3 * cw + g + x0;
    const int W = xr + 2 * pw;

    reshape(location().x, location().y, in.left + W + 2 + in.right, in.top + row2 + bh + in.bottom);

    textField->reshape(x0, y0, W, th);
    buttCol1->reshape(x0, row1, cw, bh);
    buttCol2->reshape(x0 + cw, row1, cw, bh);
    buttCol3->reshape(x0 + 2 * cw, row1, cw, bh);
    buttPre->reshape(xr, row1, pw, bh);
    buttClose->reshape(xr + g + pw, row1, pw, bh);
    buttRend->placeRow(x0, row2, rw, bh);
    buttPost->reshape(xr, row2, pw, bh);
    buttHelp->reshape(xr + g + pw, row2, pw, bh);
    labelStatus->reshape(x0, row2 + g + bh, W, sh);
    setResizable(false);
}

bool RavolaFrame::handleEvent(Event& e) {
    switch (e.id) {
    case Event::WINDOW_DESTROY:
        closeAndExit(false);
        return true; // the program is ending
    case Event::ACTION_EVENT:
        if (e.target == textField) {
            enterLine(e);
        }
        break;
    case RvButton::MOUSE_ENTER:
        showHoverText(e);
        break;
    case RvButton::MOUSE_EXIT:
        showStatus(READYTEXT);
        break;
    case RvButton::BUTTON_UP:
        if (e.target == buttClose) {
            closeAndExit(true);
            return true;
        }
        // A release on a method button has no command.
        openDialog(e);
        break;
    case RvButton::BUTTON_DOWN:
        selectMethod(e);
        break;
    case Event::KEY_PRESS:
        // Enter on an empty input line goes no further (ChatText), yet a
        // screen reader is told that nothing was copied.
        if (e.target == textField && e.key == Event::ENTER && textField->getText().empty()) {
            spoken->say(ClipboardSentence::compose({}, std::nullopt));
        }
        break;
    case Event::KEY_ACTION:
        if (e.key == Event::F1) {
            // F1 opens the help as the help button does.
            Event help;
            help.target = buttHelp;
            help.id = RvButton::BUTTON_UP;
            help.arg = buttHelp->buttonId();
            openDialog(help);
            return true;
        }
        // The arrow keys move the method's selection within its group; the
        // focus stays there until Space or Enter confirms the choice.
        if (const std::optional<std::int32_t> method = buttRend->arrowKey(e)) {
            settings.rendMode = *method;
            return true;
        }
        break;
    default:
        break;
    }
    return Window::handleEvent(e);
}

void RavolaFrame::showHoverText(const Event& e) {
    std::u16string text = e.arg;
    const RvButton* colourButtons[3] = {buttCol1, buttCol2, buttCol3};
    for (int n = 1; n <= 3; ++n) {
        if (e.target == colourButtons[n - 1]) {
            text += u" - A Szín" + NumberText::decimal(n) + u" jelenleg: $$" +
                    RvRender::ints2hex(settings.color[static_cast<std::size_t>(n - 1)]) + u"$$";
        }
    }
    if (e.target == buttPre) {
        text += u" - Az előtag jelenleg: ";
        text += settings.prefix.empty() ? NONETEXT : u"\"" + preText + u"$ $\"";
    } else if (e.target == buttPost) {
        text += u" - Az utótag jelenleg: ";
        text += settings.postfix.empty() ? NONETEXT : u"\"" + postText + u"$ $\"";
    }
    showStatus(text);
}

void RavolaFrame::selectMethod(const Event& e) {
    if (const std::optional<std::int32_t> method = MethodButtons::methodOf(e.arg)) {
        settings.rendMode = *method;
    }
    // A press of any button, a text button's too, releases the first method
    // button that is down and is not that of rendMode; a pressed method
    // button has gone down by itself.
    buttRend->releaseOthers(settings.rendMode);
    textField->requestFocus();
}

void RavolaFrame::enterLine(const Event& e) {
    // Each line is the first of its state, as one run of the command-line
    // renderer with a text given as words.
    const auto line = ChatComposer::composeLine(e.arg, preText, settings.rendMode, settings.color,
                                                postText, shades.line(1));
    if (!line) { // nothing but spaces and control characters
        spoken->say(ClipboardSentence::compose(e.arg, line));
        return;
    }
    // Mostly the clipboard takes the line at once and this is done before
    // start returns; while another program holds it, the window goes on
    // and the line stays in the input until the clipboard has it.
    copying.start(line->clipboard, [this, typed = e.arg, copied = *line](bool landed) {
        if (landed) {
            lineCopied(typed, copied);
        } else {
            lineRefused();
        }
    });
}

void RavolaFrame::lineCopied(const std::u16string& typed, const ChatComposer::Line& line) {
    // A cut line is told for a moment before the status line previews what
    // was copied.
    const std::u16string cut = ClipboardSentence::cut(typed, line);
    if (cut.empty()) {
        showStatus(line.preview);
    } else {
        showStatus(cut);
        statusLater.schedule(CUTNOTICE_MILLIS,
                             [this, preview = line.preview] { labelStatus->setText(preview); });
    }
    // A line the user went on editing while the clipboard was busy stays.
    if (textField->getText() == typed) {
        textField->setText(u"");
    }
    // The status line, where the copied line shows, is away from the focus:
    // a screen reader is told in words what happened, also when nothing did.
    spoken->say(ClipboardSentence::compose(typed, line));
}

void RavolaFrame::lineRefused() {
    // The line stays in the input, so Enter can be pressed again.
    showStatus(ClipboardSentence::REFUSED);
    spoken->say(ClipboardSentence::REFUSED);
}

void RavolaFrame::showStatus(const std::u16string& text) {
    statusLater.cancel();
    labelStatus->setText(text);
}

void RavolaFrame::closeAndExit(bool save) {
    copying.cancel();
    statusLater.cancel();
    dispose();
    // The copied line stays pasteable after the program has ended. Handed
    // over before the save, which may wait on a slow disk: meanwhile the
    // keeper answers pastes that this program, busy saving, could not.
    Toolkit::keepClipboardAfterExit();
    if (save) {
        savePreferences();
    }
    Toolkit::exit(0);
}

void RavolaFrame::openDialog(const Event& e) {
    RvButton* const colourButtons[3] = {buttCol1, buttCol2, buttCol3};
    for (int n = 0; n < 3; ++n) {
        if (e.target == colourButtons[n]) {
            if (!hasDialog) {
                showColorChoose(n);
                colourButtons[n]->setButtonColor(settings.color[static_cast<std::size_t>(n)]);
            }
            return;
        }
    }
    if (e.target == buttPre || e.target == buttPost) {
        // Modal: show returns when the editor has closed, confirmed or not.
        const PrePost::Piece piece =
            e.target == buttPost ? PrePost::Piece::SUFFIX : PrePost::Piece::PREFIX;
        PrePost editor(*this, settings, piece, e.arg, true);
        editor.show();
        // Only the edited text is coloured anew: the other keeps its
        // rendering (method 5 would give it new random shades).
        if (e.target == buttPre) {
            renderPrefix();
        } else {
            renderSuffix();
        }
    } else if (e.target == buttHelp && !hasDialog) {
        Help help(*this, PROGRAMNAME, true);
        help.show();
    }
}

void RavolaFrame::showColorChoose(int n) {
    hasDialog = true;
    // Opens at this window's position plus 20 right and 20 down.
    lastChooser = std::make_unique<ChooseColor>(*this, settings, n);
    chooseColor = lastChooser.get();
    chooseColor->show();
    hasDialog = false;
}
