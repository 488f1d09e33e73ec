/*
 * Checks AtomPairList::read against a table of properties. Well-formed format-32 ATOM_PAIR lists
 * become pairs in their order. Any malformed list, too long, with data left unread, of the wrong
 * format or type, odd or empty, gives no pairs at all rather than part of a list.
 */
#include "AtomPairList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Pairs = std::vector<AtomPairList::Pair>;

// Values count up from 100, so item 2i is 100+2i and item 2i+1 is 101+2i, the same pairs that
// longest builds.
std::vector<std::uint32_t> atoms(std::size_t count) {
    std::vector<std::uint32_t> items;
    for (std::size_t i = 0; i < count; ++i) {
        items.push_back(static_cast<std::uint32_t>(100 + i));
    }
    return items;
}

TEST(AtomPairList, ServesWellFormedListsAndRefusesTheRestWhole) {
    struct Case {
        std::string name;
        AtomPairList::Property property;
        std::optional<Pairs> expected;
    };
    Pairs longest;
    // MAX_PAIRS pairs is the largest list accepted; the case after it adds one pair and must be
    // refused.
    for (std::uint32_t i = 0; i < AtomPairList::MAX_PAIRS; ++i) {
        longest.push_back({100 + 2 * i, 101 + 2 * i});
    }
    const std::vector<Case> cases = {
        {"one pair", {true, 32, {1, 2}, false}, Pairs{{1, 2}}},
        {"pairs in order", {true, 32, {1, 2, 3, 0}, false}, Pairs{{1, 2}, {3, 0}}},
        {"the longest list", {true, 32, atoms(2 * AtomPairList::MAX_PAIRS), false}, longest},
        {"one pair too many",
         {true, 32, atoms(2 * AtomPairList::MAX_PAIRS + 2), false},
         std::nullopt},
        {"more left unread", {true, 32, atoms(2 * AtomPairList::MAX_PAIRS), true}, std::nullopt},
        {"format 8", {true, 8, {}, false}, std::nullopt},
        {"format 16", {true, 16, {}, false}, std::nullopt},
        {"not ATOM_PAIR", {false, 32, {1, 2}, false}, std::nullopt},
        {"an odd number of atoms", {true, 32, {1, 2, 3}, false}, std::nullopt},
        {"no pairs", {true, 32, {}, false}, std::nullopt},
        {"no property at all", {false, 0, {}, false}, std::nullopt},
    };
    // The case name is printed with a failure because several rows share the same expected
    // nullopt.
    for (const Case& c : cases) {
        EXPECT_EQ(AtomPairList::read(c.property), c.expected) << c.name;
    }
}

} // namespace
