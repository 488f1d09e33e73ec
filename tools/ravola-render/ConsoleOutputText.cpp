#include "ConsoleOutputText.h"

#include "Utf8.h"

#include <algorithm>

namespace {

// Bytes of the sequence whose lead byte is `lead` (1 for a byte that leads none).
std::size_t sequenceLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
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
        Utf8::appendLenient(partial_, text);
        partial_.clear();
    }
    const std::size_t whole = Utf8::characterBoundary(bytes);
    Utf8::appendLenient(bytes.substr(0, whole), text);
    partial_.assign(bytes.substr(whole));
}
