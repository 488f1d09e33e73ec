#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The list of a MULTIPLE request: pairs of a target and the property to put
// its conversion in, read from the requestor's property. Pure, so it tests
// without a display.
class AtomPairList final {
public:
    // The most pairs served in one request; a text has a handful of targets.
    static constexpr std::size_t MAX_PAIRS = 512;

    struct Pair {
        std::uint32_t target;
        std::uint32_t property;
        bool operator==(const Pair&) const = default;
    };

    // What the requestor's property held: whether its type is ATOM_PAIR,
    // its format (8, 16 or 32), its items as read, and whether more was left
    // unread beyond them.
    struct Property {
        bool atomPair;
        int format;
        std::vector<std::uint32_t> items;
        bool more;
    };

    // The pairs, or nothing when the request must be refused as a whole: a
    // property that is not format 32 of type ATOM_PAIR, an odd number of
    // atoms, no pairs, or more than MAX_PAIRS of them.
    static std::optional<std::vector<Pair>> read(const Property& property);
};
