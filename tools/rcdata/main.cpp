// ravola-rcdata: lists and edits the resources attached to a launcher
// executable.
//   ravola-rcdata attach EXE [--main-class NAME]   the launcher's resources
//   ravola-rcdata list EXE                          type name language size
//   ravola-rcdata extract EXE TYPE NAME FILE
//   ravola-rcdata replace EXE TYPE NAME FILE [LANGUAGE]
//   ravola-rcdata remove EXE TYPE NAME
// TYPE is "string", "rcdata" or a number. Exit status 0, 1 when the file
// cannot be read or written or the resource is missing, 2 for bad usage.
#include "ExecutableFile.h"
#include "LauncherResources.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Kept apart from other runtime errors so that main can report bad arguments with exit status 2
// and every other failure with 1.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Accepts only whole decimal text that fits in 16 bits: "12a" stops after "12" and fails the
// length check, and "70000" fails the range check; both are usage errors.
WORD parseWord(const std::string& text) {
    std::size_t used = 0;
    unsigned long value = 0;
    try {
        value = std::stoul(text, &used, 10);
    } catch (const std::exception&) {
        throw UsageError("not a number: " + text);
    }
    if (used != text.size() || value > 0xFFFF) {
        throw UsageError("not a 16-bit number: " + text);
    }
    return static_cast<WORD>(value);
}

// The two names are matched first, so any other text has to be a number.
WORD parseType(const std::string& text) {
    if (text == "string") {
        return RT_STRING_ID;
    }
    if (text == "rcdata") {
        return RT_RCDATA_ID;
    }
    return parseWord(text);
}

// Inverse of parseType, so that list prints a type in a form the other commands accept again.
std::string typeName(WORD type) {
    if (type == RT_STRING_ID) {
        return "string";
    }
    if (type == RT_RCDATA_ID) {
        return "rcdata";
    }
    return std::to_string(type);
}

int run(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        throw UsageError("a command and an executable are needed");
    }
    const std::string& command = args[0];
    const std::string& path = args[1];
    // Attach discards whatever was attached before and puts the complete set built for mainClass
    // in its place.
    if (command == "attach") {
        std::string mainClass = "Ravola";
        // Only two or four arguments are valid; a lone "--main-class" with no name is a usage
        // error.
        if (args.size() == 4 && args[2] == "--main-class") {
            mainClass = args[3];
        } else if (args.size() != 2) {
            throw UsageError("attach EXE [--main-class NAME]");
        }
        ExecutableFile file = ExecutableFile::load(path);
        file.resources() = LauncherResources::build(mainClass);
        file.save(path);
        return 0;
    }
    if (command == "list" && args.size() == 2) {
        const ExecutableFile file = ExecutableFile::load(path);
        // One line per entry, as in "rcdata 1000 0 5120", in the order the set keeps its entries.
        for (const ResourceSet::Entry& e : file.resources().entries()) {
            std::printf("%s %u %u %zu\n", typeName(e.type).c_str(), e.name, e.language,
                        e.data.size());
        }
        return 0;
    }
    if (command == "extract" && args.size() == 5) {
        const ExecutableFile file = ExecutableFile::load(path);
        // The lookup uses only type and name, so the language of the stored entry plays no part.
        const ResourceSet::Entry* e = file.resources().find(parseType(args[2]), parseWord(args[3]));
        if (e == nullptr) {
            throw std::runtime_error("no such resource");
        }
        std::ofstream out(args[4], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(e->data.data()),
                  static_cast<std::streamsize>(e->data.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + args[4]);
        }
        return 0;
    }
    if (command == "replace" && (args.size() == 5 || args.size() == 6)) {
        ExecutableFile file = ExecutableFile::load(path);
        const WORD type = parseType(args[2]);
        const WORD name = parseWord(args[3]);
        // An explicit LANGUAGE wins. Without one, an existing entry keeps its language, and a new
        // entry gets the neutral one.
        WORD language = args.size() == 6 ? parseWord(args[5]) : LANG_NEUTRAL_ID;
        if (args.size() == 5) {
            if (const ResourceSet::Entry* old = file.resources().find(type, name)) {
                language = old->language;
            }
        }
        // The input file is read before anything is saved, so a missing FILE throws and leaves the
        // executable unchanged.
        file.resources().put(type, name, language, ExecutableFile::readBytes(args[4]));
        file.save(path);
        return 0;
    }
    if (command == "remove" && args.size() == 4) {
        ExecutableFile file = ExecutableFile::load(path);
        // A missing resource ends with status 1 before save, so the file is not rewritten.
        if (!file.resources().remove(parseType(args[2]), parseWord(args[3]))) {
            throw std::runtime_error("no such resource");
        }
        file.save(path);
        return 0;
    }
    // Known commands with the wrong argument count also end here.
    throw UsageError("unknown command or wrong arguments: " + command);
}

} // namespace

int main(int argc, char** argv) {
    try {
        // argv + 1 skips the program name, so args[0] is the command.
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::fprintf(stderr, "ravola-rcdata: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ravola-rcdata: %s\n", e.what());
        return 1;
    }
}
