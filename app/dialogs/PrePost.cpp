#include "PrePost.h"

#include "ChatLabel.h"
#include "ChooseColor.h"
#include "ColorSlots.h"
#include "Colors.h"
#include "DialogKeys.h"
#include "Images.h"
#include "RavolaSettings.h"
#include "RvButton.h"
#include "RvRender.h"
#include "SingleLine.h"
#include "StatusColors.h"
#include "TextField.h"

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

PrePost::PrePost(Window& owner, RavolaSettings& settings, const std::u16string& dialogTitle,
                 bool modal)
    : Dialog(owner, dialogTitle, modal), master(settings), title(dialogTitle) {
    const Point at = owner.location();
    move(at.x + 20, at.y + 20);
    if (title == u"Utótag") {
        ppRendMode = master.postRendMode;
        status = ColorSlots::SUFFIX;
    } else {
        ppRendMode = master.preRendMode;
        status = ColorSlots::PREFIX;
    }
    ppColor = {master.color[static_cast<std::size_t>(status)],
               master.color[static_cast<std::size_t>(status + 1)]};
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
    auto method = [](std::shared_ptr<Image> image, int k) {
        return std::make_unique<RvButton>(
            std::move(image),
            RvRender::mainRender(STATTEXT[static_cast<std::size_t>(k - 1)], k,
                                 StatusColors::STATCOLOR),
            std::u16string(1, static_cast<char16_t>(u'0' + k)), true);
    };
    auto f1 = method(Images::f5_buttonImg, 1);
    auto f2 = method(Images::f1_buttonImg, 2);
    auto f3 = method(Images::f2_buttonImg, 3);
    auto col1 = std::make_unique<RvButton>(BUTTEXT[0], STATTEXT[3]);
    auto col2 = std::make_unique<RvButton>(BUTTEXT[1], STATTEXT[4]);
    auto ok = std::make_unique<RvButton>(BUTTEXT[2], u"Beállítja az " + title + u"ot.");
    auto cancel = std::make_unique<RvButton>(BUTTEXT[3], STATTEXT[5]);
    auto stat = std::make_unique<ChatLabel>(READYTEXT, 0);
    stat->setFont(smallFont);
    stat->setForeground(Colors::white);
    stat->setBackground(Colors::statusBackground);

    RvButton* selected = ppRendMode == 2 ? f2.get() : (ppRendMode == 3 ? f3.get() : f1.get());
    selected->setState(true);
    field->setText(status == 3 ? master.prefix : master.postfix);
    col1->setButtonColor(ppColor[0]);
    col2->setButtonColor(ppColor[1]);

    prepostField = &add(std::move(field));
    buttF1 = &add(std::move(f1));
    buttF2 = &add(std::move(f2));
    buttF3 = &add(std::move(f3));
    buttCol1 = &add(std::move(col1));
    buttCol2 = &add(std::move(col2));
    buttOk = &add(std::move(ok));
    buttCancel = &add(std::move(cancel));
    labelStat = &add(std::move(stat));
    validate();
}

void PrePost::layout() {
    if (labelStat == nullptr) {
        return;
    }
    const Insets in = insets();
    const int x0 = in.left + 1;
    const int y0 = in.top + 1;
    const int h = prepostField->preferredSize().height;
    const int bw = buttF1->preferredSize().width;
    const int cw = buttCancel->preferredSize().width + 10;
    const int fw = 3 * bw;
    const int y1 = y0 + h + 3;
    const int xc = x0 + fw + 6;
    const int xo = xc + cw + 6;
    const int W = xo + cw - 2;
    const int lh = labelStat->preferredSize().height;
    reshape(location().x, location().y, in.left + W + in.right, in.top + y1 + h + in.bottom);
    prepostField->reshape(x0, y0, fw, h);
    buttF1->reshape(x0, y1, bw, h);
    buttF2->reshape(x0 + bw, y1, bw, h);
    buttF3->reshape(x0 + 2 * bw, y1, bw, h);
    buttCol1->reshape(xc, y0, cw, h);
    buttCol2->reshape(xc, y1, cw, h);
    buttOk->reshape(xo, y0, cw, h);
    buttCancel->reshape(xo, y1, cw, h);
    labelStat->reshape(x0, y1 + 3 + h, W - 2, lh);
    setResizable(false);
}

void PrePost::showColorChoose(std::int32_t index) {
    chooseColor = std::make_unique<ChooseColor>(getOwner(), master, index);
    const Point at = location();
    chooseColor->move(at.x + 20, at.y + 20);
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
            buttCol1->setButtonColor(master.color[static_cast<std::size_t>(status)]);
        } else if (e.target == buttCol2) {
            showColorChoose(status + 1);
            buttCol2->setButtonColor(master.color[static_cast<std::size_t>(status + 1)]);
        } else if (e.target == buttOk) {
            // The field lets no line break in; flattening again keeps the
            // prefix and suffix on one line whatever the field was given.
            const std::u16string text = SingleLine::flatten(prepostField->getText());
            if (status == 3) {
                master.prefix = text;
                master.preRendMode = ppRendMode;
            } else {
                master.postfix = text;
                master.postRendMode = ppRendMode;
            }
            dispose();
        } else if (e.target == buttCancel) {
            master.color[static_cast<std::size_t>(status)] = ppColor[0];
            master.color[static_cast<std::size_t>(status + 1)] = ppColor[1];
            dispose();
        }
        break;
    case RvButton::BUTTON_DOWN:
        if (e.arg.size() == 1 && e.arg[0] >= u'0' && e.arg[0] <= u'9') {
            ppRendMode = e.arg[0] - u'0';
            RvButton* methods[3] = {buttF1, buttF2, buttF3};
            for (int k = 1; k <= 3; ++k) {
                if (k != ppRendMode && methods[k - 1]->getState()) {
                    methods[k - 1]->setState(false);
                    break;
                }
            }
        }
        prepostField->requestFocus();
        break;
    default:
        break;
    }
    return Dialog::handleEvent(e);
}
