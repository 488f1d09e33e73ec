#include "ClipboardSentence.h"

#include "ColorString.h"
#include "NumberText.h"

namespace {

// A line that ends in a sentence's own mark gets no full stop after it.
bool endsSentence(const std::u16string& text) {
    if (text.empty()) {
        return false;
    }
    const char16_t last = text.back();
    return last == u'.' || last == u'!' || last == u'?' || last == u'\u2026';
}

} // namespace

const std::u16string ClipboardSentence::REFUSED =
    u"A vágólap foglalt, a sor nem került rá. Nyomja meg újra az Entert.";

std::u16string ClipboardSentence::cut(const std::u16string& typed,
                                      const ChatComposer::Line& line) {
    if (line.dropped <= 0) {
        return {};
    }
    // The budget counts the line without a leading "/me ", which stays
    // whole in front.
    const auto body = ChatComposer::splitMe(ChatComposer::trimmed(typed)).body;
    const auto total = static_cast<std::int32_t>(body.size());
    // "karakterből" after the number: the ending does not depend on how the
    // number is read out.
    return u"A sor túl hosszú volt, " + NumberText::decimal(total) + u" karakterből " +
           NumberText::decimal(total - line.dropped) + u" maradt meg.";
}

std::u16string ClipboardSentence::compose(const std::u16string& typed,
                                          const std::optional<ChatComposer::Line>& line) {
    if (!line) {
        return u"A sor üres, a vágólap nem változott.";
    }
    std::u16string sentence = cut(typed, *line);
    if (!sentence.empty()) {
        sentence += u' ';
    }
    const std::u16string shown = ColorString::plainText(line->clipboard);
    sentence += u"A vágólapon: " + shown;
    if (!endsSentence(shown)) {
        sentence += u'.';
    }
    return sentence;
}
