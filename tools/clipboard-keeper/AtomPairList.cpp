/*
 * Splits a MULTIPLE requestor's property items into target/property pairs, or refuses the whole
 * property.
 */
#include "AtomPairList.h"

std::optional<std::vector<AtomPairList::Pair>> AtomPairList::read(const Property& property) {
    const std::vector<std::uint32_t>& items = property.items;
    if (!property.atomPair || property.format != 32 || property.more || items.empty() ||
        items.size() % 2 != 0 || items.size() > 2 * MAX_PAIRS) {
        return std::nullopt;
    }
    std::vector<Pair> pairs;
    pairs.reserve(items.size() / 2);
    // Items alternate target then property; the even count checked above keeps i + 1 in range.
    for (std::size_t i = 0; i < items.size(); i += 2) {
        pairs.push_back(Pair{items[i], items[i + 1]});
    }
    return pairs;
}
