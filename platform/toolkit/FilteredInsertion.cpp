/*
 * Splits an edit into a common head, an inserted middle and a common tail, passes the middle to
 * the filter, and rebuilds the text around what the filter kept.
 */
#include "FilteredInsertion.h"

#include <algorithm>

FilteredInsertion FilteredInsertion::of(std::u16string_view before, std::u16string_view after,
                                        const TextFieldPeer::InputFilter& filter) {
    FilteredInsertion result;
    if (after == before) {
        return result;
    }
    const std::size_t common = std::min(after.size(), before.size());
    std::size_t head = 0;
    while (head < common && after[head] == before[head]) {
        ++head;
    }
    std::size_t tail = 0;
    // Bounding tail by common - head keeps head and tail from overlapping: with before "aa" and
    // after "aaa", head is 2, tail is 0 and inserted is "a".
    while (tail < common - head &&
           after[after.size() - 1 - tail] == before[before.size() - 1 - tail]) {
        ++tail;
    }
    const std::u16string_view inserted = after.substr(head, after.size() - head - tail);
    if (inserted.empty()) {
        return result; // only a deletion
    }
    const std::u16string kept = filter(inserted);
    if (kept == inserted) {
        return result;
    }
    if (kept.empty()) {
        result.outcome_ = Outcome::Refused;
        return result;
    }
    // Example: before "ab", after "axyb", and the filter keeps "y". Then head is 1, tail is 1,
    // inserted is "xy" and text is "ayb"; caret(3) gives 3 - 2 + 1 = 2.
    result.outcome_ = Outcome::Replaced;
    result.text_.reserve(head + kept.size() + tail);
    result.text_.append(after.substr(0, head))
        .append(kept)
        .append(after.substr(after.size() - tail));
    result.head_ = head;
    result.inserted_ = inserted.size();
    result.kept_ = kept.size();
    return result;
}

std::size_t FilteredInsertion::caret(std::size_t position) const {
    if (position >= head_ + inserted_) {
        return position - inserted_ + kept_;
    }
    if (position > head_) {
        return head_ + std::min(position - head_, kept_);
    }
    return position;
}
