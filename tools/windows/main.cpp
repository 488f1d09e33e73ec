// ravola-rc-script OUTDIR [MAIN_CLASS]: writes the launcher's resources for
// a resource compiler, so that a Windows build carries the same texts and
// classes as the executables built here:
//   strings.rc      the string table of the launcher's texts (LauncherResources)
//   strings.bin     the same block as this program's resource writer encodes it
//   classes.bin     the class archive (RCDATA 1000)
//   main-class.bin  the main class name and its NUL (RCDATA 1001; default Ravola)
#include "LauncherIds.h"
#include "LauncherResources.h"
#include "StringTableBlock.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A resource script's wide string: quotes doubled, backslashes and anything
// outside printable ASCII escaped.
std::string quoted(const std::u16string& text) {
    std::string out = "L\"";
    for (const char16_t unit : text) {
        if (unit == u'"') {
            out += "\"\"";
        } else if (unit == u'\\') {
            out += "\\\\";
        } else if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%04X", static_cast<unsigned>(unit));
            out += escape;
        }
    }
    return out + "\"";
}

std::string stringTableScript() {
    const std::vector<BYTE> block = LauncherResources::stringTable();
    const WORD number = StringTableBlock::blockOf(IDS_VM_UNSUPPORTED);
    std::string script = "// The launcher's texts: string table block " + std::to_string(number) +
                         ", English (United States).\nLANGUAGE 9, 1\nSTRINGTABLE\nBEGIN\n";
    for (int index = 0; index < StringTableBlock::kStrings; ++index) {
        const auto text = StringTableBlock::lookup(block, index);
        if (text && !text->empty()) {
            const int id = (number - 1) * StringTableBlock::kStrings + index;
            script += "    " + std::to_string(id) + ", " + quoted(*text) + "\n";
        }
    }
    return script + "END\n";
}

bool write(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
        std::fprintf(stderr, "ravola-rc-script: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: ravola-rc-script OUTDIR [MAIN_CLASS]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string script = stringTableScript();
    const std::vector<BYTE> block = LauncherResources::stringTable();
    const std::vector<BYTE> archive = LauncherResources::classArchive();
    const std::string mainClass = argc == 3 ? argv[2] : "Ravola";
    const bool ok = write(dir + "/strings.rc", script.data(), script.size()) &&
                    write(dir + "/strings.bin", block.data(), block.size()) &&
                    write(dir + "/classes.bin", archive.data(), archive.size()) &&
                    write(dir + "/main-class.bin", mainClass.c_str(), mainClass.size() + 1);
    return ok ? 0 : 1;
}
