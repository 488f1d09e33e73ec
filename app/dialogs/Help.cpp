#include "Help.h"

#include "Image.h"
#include "ImagePanel.h"
#include "Images.h"
#include "Label.h"
#include "TextArea.h"

#include <algorithm>
#include <memory>

const std::u16string Help::helpText =
    u"A szöveg mezőbe írd be a kívánt szöveget. Ezután válaszd ki a kezdő színt (Szín1), a "
    u"második színt (Szín2), és ha kell, akkor a harmadikat (Szín3).\n"
    u"Ezek után válaszd ki milyen lombányt szeretnél: válassz a kis színes képpel rendelkező "
    u"gombok közül.\n"
    u"Az Előtag, és Utótag gombokkal lehet beállítani a szöveg előtt és után megjelenő kisebb "
    u"tagot.\n"
    u"Az <Enter> gombot megnyomva a beszúrandó szöveg átmásolódik a vágólapra, ahonnan a "
    u"<Shift>+<Ins>, vagy a <Ctrl>+<V> gombok segítségével illesztheted be a kívánt szobába.\n"
    u"A Kilépés gomb elmenti a beállításokat (a színeket, a lombányt, az elő- és utótagot), és "
    u"bezárja a programot; az ablak bezárógombja (X) mentés nélkül zár be, a közben tett "
    u"változtatások elvesznek.\n"
    u"A „lombányozó” ingyenes program, szabadon továbbadható. Visszafejteni, pénzért árulni és "
    u"kártevésre használni tilos. Mindenki a saját felelősségére használja.";
const std::u16string Help::wroteBy = u"Írta: a Ravola fejlesztője";
// No contact address is published, and the help names none rather than a
// made-up one: without it there is no contact line at all, neither on the
// screen nor for a screen reader.
const std::u16string Help::e_mail;

Help::Help(Window& parent, const std::u16string& title, bool modal)
    : Dialog(parent, u"Súgó -- " + title, modal) {
    setResizable(false);
    auto text = std::make_unique<TextArea>(helpText, 14, 50);
    text->setFont(Font(u"Helvetica", Font::PLAIN, 11));
    // The area has no scroll bars: it keeps its 50 columns and gets as many
    // rows as the wrapped text needs, at least 14, so every line is readable.
    text->setRows(std::max(text->getRows(), text->wrappedRows()));
    // Neither editable nor focusable, and a click changes nothing; but not
    // disabled, whose greyed colours (#BEBEBE on #EFEFEF) are hard to read:
    // the text keeps the palette's normal text and base colours.
    text->setEditable(false);
    text->setInteractive(false);
    text->setAccessibleName(u"Súgó");
    auto by = std::make_unique<Label>(wroteBy);
    auto logo = std::make_unique<ImagePanel>(Images::logo_img);
    if (Images::logo_img) {
        // Start reading the logo now, with the panel told of its frames.
        Images::logo_img->getWidth(logo.get());
    }
    Texts = &add(std::move(text));
    progBy = &add(std::move(by));
    if (!e_mail.empty()) {
        eMail = &add(std::make_unique<Label>(e_mail));
    }
    imgPanel = &add(std::move(logo));
    validate();
}

void Help::layout() {
    if (imgPanel == nullptr) {
        return;
    }
    const Insets in = insets();
    const Size text = Texts->preferredSize();
    const int lh = progBy->preferredSize().height;
    Texts->reshape(in.left, in.top, text.width, text.height);
    progBy->reshape(in.left, in.top + text.height, progBy->preferredSize().width, lh);
    // The contact line's row stays when there is no line to show: the dialog
    // keeps its size and the logo its room beside the two rows.
    if (eMail != nullptr) {
        eMail->reshape(in.left, in.top + text.height + lh, eMail->preferredSize().width, lh);
    }
    const int w = in.left + text.width + in.right;
    const int h = in.top + text.height + 2 * lh + in.bottom;
    reshape(location().x, location().y, w, h);
    imgPanel->reshape(w - 64 - in.right - 1, h - 40 - in.bottom - 1, 64, 40);
    setResizable(false);
}

bool Help::handleEvent(Event& e) {
    if (e.id == Event::WINDOW_DESTROY || e.id == Event::KEY_PRESS) {
        dispose();
    }
    return Dialog::handleEvent(e);
}
