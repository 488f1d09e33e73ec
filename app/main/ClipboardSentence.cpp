#include "ClipboardSentence.h"

#include "ColorString.h"
#include "NumberText.h"

#include <utility>

namespace {

// A line that ends in a sentence's own mark gets no full stop after it.
bool endsSentence(const std::u16string& text) {
    if (text.empty()) {
        return false;
    }
    const char16_t last = text.back();
    return last == u'.' || last == u'!' || last == u'?' || last == u'\u2026';
}

// How many characters the typed line had and how many of them the budget
// kept, in digits. The budget counts the line without a leading "/me ",
// which stays whole in front.
std::pair<std::u16string, std::u16string> keptOf(const std::u16string& typed,
                                                 const ChatComposer::Line& line) {
    const auto body = ChatComposer::splitMe(ChatComposer::trimmed(typed)).body;
    const auto total = static_cast<std::int32_t>(body.size());
    return {NumberText::decimal(total), NumberText::decimal(total - line.dropped)};
}

} // namespace

const std::u16string ClipboardSentence::REFUSED =
    u"A vágólap foglalt, a sor nem került rá. Enter: újra.";

std::u16string ClipboardSentence::cut(const std::u16string& typed, const ChatComposer::Line& line) {
    if (line.dropped <= 0) {
        return {};
    }
    const auto [total, kept] = keptOf(typed, line);
    return u"A sor túl hosszú: " + total + u" karakterből " + kept + u" maradt.";
}

std::u16string ClipboardSentence::compose(const std::u16string& typed,
                                          const std::optional<ChatComposer::Line>& line) {
    if (!line) {
        return u"A sor üres, a vágólap nem változott.";
    }
    std::u16string sentence;
    if (line->dropped > 0) {
        // "karakterből" after the number: the ending does not depend on how
        // the number is read out.
        const auto [total, kept] = keptOf(typed, *line);
        sentence += u"A sor túl hosszú volt, " + total + u" karakterből " + kept + u" maradt meg. ";
    }
    const std::u16string shown = ColorString::plainText(line->clipboard);
    sentence += u"A vágólapon: " + shown;
    if (!endsSentence(shown)) {
        sentence += u'.';
    }
    return sentence;
}
