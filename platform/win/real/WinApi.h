#pragma once

// The Windows calls from the system's own headers, and the three C runtime
// services that the launcher reaches through names of its own (WinApi.cpp
// beside this header gives them on the real runtime).

#include "ComBase.h"
#include "WinTypes.h"

// The C runtime's heap and its parse of the command line.
void* CrtMalloc(SIZE_T bytes);
void CrtFree(void* block);
void CrtArguments(int* argc, char*** argv);
