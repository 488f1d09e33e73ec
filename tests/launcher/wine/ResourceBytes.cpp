// resource-bytes.exe FILE TYPE ID: writes the bytes of resource ID of type
// TYPE (both numbers) of the module FILE to standard output, as Windows'
// own loader finds them. Exit status 1 when the module or the resource
// cannot be found.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    HMODULE module = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return 1;
    }
    const auto type = static_cast<WORD>(std::atoi(argv[2]));
    const auto id = static_cast<WORD>(std::atoi(argv[3]));
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(type));
    if (found == nullptr) {
        return 1;
    }
    const DWORD size = SizeofResource(module, found);
    const void* data = LockResource(LoadResource(module, found));
    if (data == nullptr) {
        return 1;
    }
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), data, size, &written, nullptr);
    return written == size ? 0 : 1;
}
