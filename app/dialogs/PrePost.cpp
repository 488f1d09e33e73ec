/*
 * Edits the prefix or the suffix: its text, its method (one of three buttons) and its two colours
 * in consecutive settings entries starting at ColorSlots::PREFIX or SUFFIX. The constructor copies
 * the method and both colours. OK writes the text and the method, and Mégse writes the copied
 * colours back. The colour buttons open a ChooseColor on the settings themselves, so a colour is
 * stored as soon as it is chosen there. Hovering over a button shows its text in the status line,
 * and leaving the button restores READYTEXT.
 */
#include "PrePost.h"

#include "ChatLabel.h"
#include "ChooseColor.h"
#include "ColorSlots.h"
#include "Colors.h"
#include "DialogKeys.h"
#include "MethodButtons.h"
#include "RavolaSettings.h"
#include "RvButton.h"
#include "SingleLine.h"
#include "TextField.h"

#include <optional>
#include <span>

// Entries 0 to 2 describe the method buttons; entries 3 to 5 are the hover texts of Szín1, Szín2
// and Mégse.
const std::array<std::u16string, 6> PrePost::STATTEXT = {
    u"Színezés a kezdőszínnel (Szín1).",
    u"Az első színből színátmenet a másodikba.",
    u"Az elsőből átmenet a másodikba, majd vissza.",
    u"A kezdőszínt választja ki.",
    u"A második színt választja ki.",
    u"Az új beállítások nélkül becsukja az ablakot.",
};
const std::array<std::u16string, 4> PrePost::BUTTEXT = {u"Szín1", u"Szín2", u"OK", u"Mégse"};
const std::u16string PrePost::READYTEXT = u"Kész.";

PrePost::PrePost(Window& owner, RavolaSettings& settings, Piece piece,
                 const std::u16string& dialogTitle, bool modal)
    : Dialog(owner, dialogTitle, modal), master(settings), title(dialogTitle) {
    // Any piece other than SUFFIX edits the prefix.
    if (piece == Piece::SUFFIX) {
        ppRendMode = master.postRendMode;
        status = ColorSlots::SUFFIX;
    } else {
        ppRendMode = master.preRendMode;
        status = ColorSlots::PREFIX;
    }
    // These copies are what Mégse writes back.
    ppColor = {master.color[status], master.color[status + 1]};
    drawframe();
}

PrePost::~PrePost() = default;

void PrePost::drawframe() {
    const Font smallFont(u"Helvetica", Font::PLAIN, 10);
    const Font fieldFont(u"Helvetica", Font::BOLD, 13);
    setBackground(Colors::lightGrey);
    setForeground(Colors::black);

    auto field = std::make_unique<TextField>(u"", 14);
    // One line of text: a pasted line break arrives as a space.
    field->setInputFilter([](std::u16string_view text) { return SingleLine::flatten(text); });
    field->setFont(fieldFont);
    field->setAccessibleName(title);
    auto col1 = std::make_unique<RvButton>(BUTTEXT[0], STATTEXT[3]);
    auto col2 = std::make_unique<RvButton>(BUTTEXT[1], STATTEXT[4]);
    auto ok = std::make_unique<RvButton>(BUTTEXT[2], u"Beállítja az " + title + u"ot.");
    auto cancel = std::make_unique<RvButton>(BUTTEXT[3], STATTEXT[5]);
    auto stat = std::make_unique<ChatLabel>(READYTEXT, 0);
    stat->setFont(smallFont);
    stat->setForeground(Colors::white);
    stat->setBackground(Colors::statusBackground);

    // The field starts with the stored text of the piece being edited.
    field->setText(status == ColorSlots::PREFIX ? master.prefix : master.postfix);
    col1->setButtonColor(ppColor[0]);
    col2->setButtonColor(ppColor[1]);

    prepostField = &add(std::move(field));
    // The methods 1 to 3, described by STATTEXT[0] to [2].
    buttF = std::make_unique<MethodButtons>(*this, std::span(STATTEXT).first(3), ppRendMode);
    buttCol1 = &add(std::move(col1));
    buttCol2 = &add(std::move(col2));
    buttOk = &add(std::move(ok));
    buttCancel = &add(std::move(cancel));
    labelStat = &add(std::move(stat));
    validate();
}

void PrePost::layout() {
    // labelStat is the last child drawframe sets, so while it is null the other pointers may not
    // be set either.
    if (labelStat == nullptr) {
        return;
    }
    const Insets in = insets();
    const int x0 = in.left + 1;
    const int y0 = in.top + 1;
    // For example, with x0 = 1, h = 20, bw = 30 and a Mégse width of 50: cw = 60, fw = 90, xc =
    // 97, xo = 163 and W = 221.
    const int h = prepostField->preferredSize().height;
    const int bw = buttF->button(1).preferredSize().width;
    const int cw = buttCancel->preferredSize().width + 10;
    const int fw = 3 * bw;
    const int y1 = y0 + h + 3;
    const int xc = x0 + fw + 6;
    const int xo = xc + cw + 6;
    const int W = xo + cw - 2;
    const int lh = labelStat->preferredSize().height;
    reshape(location().x, location().y, in.left + W + in.right, in.top + y1 + h + in.bottom);
    prepostField->reshape(x0, y0, fw, h);
    buttF->placeRow(x0, y1, bw, h);
    buttCol1->reshape(xc, y0, cw, h);
    buttCol2->reshape(xc, y1, cw, h);
    buttOk->reshape(xo, y0, cw, h);
    buttCancel->reshape(xo, y1, cw, h);
    labelStat->reshape(x0, y1 + 3 + h, W - 2, lh);
    setResizable(false);
}

void PrePost::showColorChoose(std::size_t slot) {
    // This editor is the chooser's owner: it opens at the editor's position
    // plus 20 right and 20 down.
    chooseColor = std::make_unique<ChooseColor>(*this, master, static_cast<std::int32_t>(slot));
    chooseColor->show();
}

bool PrePost::handleEvent(Event& e) {
    if (const std::optional<bool> result = DialogKeys::handle(*this, e, buttOk)) {
        return *result;
    }
    switch (e.id) {
    case RvButton::MOUSE_ENTER:
        labelStat->setText(e.arg);
        break;
    case RvButton::MOUSE_EXIT:
        labelStat->setText(READYTEXT);
        break;
    case RvButton::BUTTON_UP:
        if (e.target == buttCol1) {
            showColorChoose(status);
            // The button takes whatever entry `status` holds once show returns.
            buttCol1->setButtonColor(master.color[status]);
        } else if (e.target == buttCol2) {
            showColorChoose(status + 1);
            buttCol2->setButtonColor(master.color[status + 1]);
        } else if (e.target == buttOk) {
            // The field lets no line break in; flattening again keeps the
            // prefix and suffix on one line whatever the field was given.
            const std::u16string text = SingleLine::flatten(prepostField->getText());
            if (status == ColorSlots::PREFIX) {
                master.prefix = text;
                master.preRendMode = ppRendMode;
            } else {
                master.postfix = text;
                master.postRendMode = ppRendMode;
            }
            dispose();
        } else if (e.target == buttCancel) {
            // Mégse writes back the two colours copied at construction, undoing any OK in the
            // chooser. The text and the method were never written.
            master.color[status] = ppColor[0];
            master.color[status + 1] = ppColor[1];
            dispose();
        }
        break;
    case RvButton::BUTTON_DOWN:
        // Only a method button's press selects a method and releases the
        // one selected before.
        if (const std::optional<std::int32_t> method = MethodButtons::methodOf(e.arg)) {
            ppRendMode = *method;
            buttF->releaseOthers(ppRendMode);
        }
        // After any button press, method or not, the focus goes back to the text field.
        prepostField->requestFocus();
        break;
    case Event::KEY_ACTION:
        // The arrow keys move the method's selection within its group.
        if (const std::optional<std::int32_t> method = buttF->arrowKey(e)) {
            ppRendMode = *method;
            // An arrow key that moves the method returns here without reaching the base dialog;
            // other keys fall through.
            return true;
        }
        break;
    default:
        break;
    }
    // Every event not returned above also goes on to the base dialog.
    return Dialog::handleEvent(e);
}
