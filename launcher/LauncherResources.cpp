/*
 * Assembles the resources embedded in the launcher. stringTable places each message at its slot in
 * one string table block. classArchive adds a minimal class block for every class name, with the
 * superclass chosen by name. build puts the string block, the archive and the NUL-terminated main
 * class name into one ResourceSet.
 */
#include "LauncherResources.h"

#include "ClassArchiveWriter.h"
#include "ClassFileBlock.h"
#include "LauncherIds.h"
#include "StringTableBlock.h"

namespace {

struct Message {
    UINT id;
    const char16_t* text;
};

// Every id here must fall in the same string table block, since build files the table under the
// block of IDS_VM_UNSUPPORTED alone.
constexpr Message kMessages[] = {
    {IDS_VM_UNSUPPORTED, u"The virtual machine does not support this application."},
    {IDS_VM_NOT_FOUND, u"Unable to start the application.  The virtual machine cannot be found."},
    {IDS_CLASS_NOT_FOUND, u"Unable to start the application.  Unable to locate class file."},
    {IDS_INVALID_CLASS_RESOURCE, u"Unable to start the application.  Invalid class resource."},
    {IDS_NO_MAIN_CLASS, u"Unable to start the application.  No main class specified."},
    {IDS_VM_TOO_OLD,
     u"Unable to start the application.  You may need to install a newer virtual machine."},
};

// Only the main class and the frame get their own superclass; every other class extends
// ravola/Object.
std::string superclassOf(const std::string& name) {
    if (name == "Ravola") {
        return "ravola/Application";
    }
    if (name == "RavolaFrame") {
        return "ravola/Window";
    }
    return "ravola/Object";
}

} // namespace

const std::vector<std::string>& LauncherResources::classNames() {
    static const std::vector<std::string> names = {
        "Ravola",      "RavolaFrame", "RvButton",    "ChooseColor", "ColorPal",
        "ColorSlider", "NumField",    "Images",      "RvRender",    "PrePost",
        "Help",        "ChatLabel",   "ColorString", "ImagePanel",  "ChatText",
    };
    return names;
}

std::vector<BYTE> LauncherResources::stringTable() {
    std::array<std::u16string, StringTableBlock::kStrings> strings;
    for (const Message& m : kMessages) {
        // Slots with no message stay empty strings in the encoded block.
        strings[static_cast<std::size_t>(StringTableBlock::indexOf(m.id))] = m.text;
    }
    return StringTableBlock::encode(strings);
}

std::vector<BYTE> LauncherResources::classArchive() {
    ClassArchiveWriter writer;
    for (const std::string& name : classNames()) {
        writer.add(name, ClassFileBlock::minimal(name, superclassOf(name)));
    }
    return writer.write();
}

ResourceSet LauncherResources::build(const std::string& mainClassName) {
    ResourceSet set;
    // The block number comes from the first id, and the other ids are placed by their index within
    // that block.
    set.put(RT_STRING_ID, StringTableBlock::blockOf(IDS_VM_UNSUPPORTED), LANG_ENGLISH_US,
            stringTable());
    set.put(RT_RCDATA_ID, IDR_CLASS_ARCHIVE, LANG_NEUTRAL_ID, classArchive());
    // The name's bytes are copied as they are, then a NUL the launcher's reader requires.
    std::vector<BYTE> name(mainClassName.begin(), mainClassName.end());
    name.push_back(0);
    set.put(RT_RCDATA_ID, IDR_MAIN_CLASS_NAME, LANG_NEUTRAL_ID, std::move(name));
    return set;
}
