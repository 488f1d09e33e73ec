#include "WinApi.h"

#include <cstdlib>

void* CrtMalloc(SIZE_T bytes) {
    return std::malloc(bytes);
}

void CrtFree(void* block) {
    std::free(block);
}

// The runtime's own globals, filled by its start-up from the ANSI command line.
void CrtArguments(int* argc, char*** argv) {
    *argc = __argc;
    *argv = __argv;
}
