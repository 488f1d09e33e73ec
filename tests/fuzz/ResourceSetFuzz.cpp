// The reader of the resources attached to an executable: any bytes are read
// or refused without reading outside them, the block's offset and its
// resources agree (a block that reads has an offset), and a block that was read, written again
// after the program's bytes, reads back the same.
#include "FuzzInput.h"
#include "ResourceSet.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const BYTE> file(data, size);
    const std::optional<std::size_t> offset = ResourceSet::attachedOffset(file);
    const std::optional<ResourceSet> resources = ResourceSet::readAttached(file);
    if (!resources) {
        return 0;
    }
    // (The offset alone checks only the block's size, so it may be given for
    // a block whose entries are damaged; a block that reads has one.)
    FUZZ_CHECK(offset && *offset <= size);
    std::vector<BYTE> rebuilt(data, data + *offset);
    const std::vector<BYTE> block = resources->serialize();
    rebuilt.insert(rebuilt.end(), block.begin(), block.end());
    const std::optional<ResourceSet> again = ResourceSet::readAttached(rebuilt);
    FUZZ_CHECK(again && again->entries().size() == resources->entries().size());
    for (std::size_t i = 0; i < again->entries().size(); ++i) {
        const ResourceSet::Entry& a = again->entries()[i];
        const ResourceSet::Entry& b = resources->entries()[i];
        FUZZ_CHECK(a.type == b.type && a.name == b.name && a.language == b.language &&
                   a.data == b.data);
    }
    if (!resources->entries().empty()) {
        FUZZ_CHECK(ResourceSet::attachedOffset(rebuilt) == *offset);
    }
    return 0;
}
