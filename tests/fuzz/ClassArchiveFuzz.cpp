// The class archive and class blocks: any bytes are read or refused without
// reading outside them; an archive that is read has classes that declare
// their entries' names, and written again it reads back the same.
#include "ClassArchive.h"
#include "ClassArchiveWriter.h"
#include "ClassFileBlock.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    // The bytes as one class block.
    if (const std::optional<std::string> name = ClassFileBlock::declaredName(bytes)) {
        if (name->size() <= 0xFFFF) {
            FUZZ_CHECK(ClassFileBlock::declaredName(ClassFileBlock::minimal(*name, "Base")) ==
                       name);
        }
    }

    // The bytes as an archive.
    const std::optional<ClassArchive> archive = ClassArchive::read(bytes);
    if (!archive) {
        return 0;
    }
    ClassArchiveWriter writer;
    for (const ClassArchive::Entry& entry : archive->entries()) {
        FUZZ_CHECK(ClassFileBlock::declaredName(entry.data) == entry.name);
        const ClassArchive::Entry* found = archive->find(entry.name);
        FUZZ_CHECK(found != nullptr && found->name == entry.name);
        writer.add(entry.name, entry.data);
    }
    const std::vector<std::uint8_t> rewritten = writer.write();
    const std::optional<ClassArchive> again = ClassArchive::read(rewritten);
    FUZZ_CHECK(again && again->entries().size() == archive->entries().size());
    for (std::size_t i = 0; i < again->entries().size(); ++i) {
        FUZZ_CHECK(again->entries()[i].name == archive->entries()[i].name);
        FUZZ_CHECK(again->entries()[i].data == archive->entries()[i].data);
    }
    return 0;
}
