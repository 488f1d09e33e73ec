#include "NoticeBox.h"

#include "ToolkitBackend.h"

#include <utility>

namespace {

NoticeBox::Shower& currentShower() {
    static NoticeBox::Shower shower;
    return shower;
}

} // namespace

void NoticeBox::show(const std::u16string& title, const std::u16string& text) {
    // A copy: the shower may replace itself while it shows.
    const Shower shower = currentShower();
    if (shower) {
        shower(title, text);
    } else {
        ToolkitBackend::current().showNotice(title, text);
    }
}

void NoticeBox::showSoon(const std::u16string& title, const std::u16string& text) {
    ToolkitBackend::current().later([title, text] { show(title, text); });
}

NoticeBox::Shower NoticeBox::replaceShower(Shower shower) {
    return std::exchange(currentShower(), std::move(shower));
}
