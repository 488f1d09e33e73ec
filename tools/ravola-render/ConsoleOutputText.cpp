#include "ConsoleOutputText.h"

#include "Utf8.h"

#include <algorithm>

namespace {

// Bytes of the sequence whose lead byte is `lead` (1 for a byte that leads none).
std::size_t sequenceLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// Appends whole, possibly malformed bytes: each well-formed character as
// it is, each other byte as U+FFFD.
void appendLenient(std::string_view bytes, std::u16string& text) {
    const std::size_t start = text.size();
    text.resize(start + bytes.size());
    if (const char16_t* end = Utf8::decodeTo(bytes, text.data() + start)) {
        text.resize(static_cast<std::size_t>(end - text.data()));
        return;
    }
    text.resize(start);
    while (!bytes.empty()) {
        const std::size_t length =
            std::min(sequenceLength(static_cast<unsigned char>(bytes.front())), bytes.size());
        if (const auto decoded = Utf8::decode(bytes.substr(0, length))) {
            text += *decoded;
            bytes.remove_prefix(length);
        } else {
            text += u'\uFFFD';
            bytes.remove_prefix(1);
        }
    }
}

} // namespace

void ConsoleOutputText::take(std::string_view bytes, std::u16string& text) {
    if (!partial_.empty()) {
        // The cut character first, with as many bytes as it still needs.
        const std::size_t needed =
            sequenceLength(static_cast<unsigned char>(partial_.front())) - partial_.size();
        const std::size_t more = std::min(needed, bytes.size());
        // A byte that cannot continue it ends it early: it is malformed.
        std::size_t taken = 0;
        while (taken < more && (static_cast<unsigned char>(bytes[taken]) & 0xC0) == 0x80) {
            ++taken;
        }
        partial_.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
        if (taken < needed && bytes.empty()) {
            return; // still unfinished
        }
        appendLenient(partial_, text);
        partial_.clear();
    }
    const std::size_t whole = Utf8::characterBoundary(bytes);
    appendLenient(bytes.substr(0, whole), text);
    partial_.assign(bytes.substr(whole));
}
