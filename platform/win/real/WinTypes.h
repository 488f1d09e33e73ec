#pragma once

// The Windows base types, result codes and constants from the system's own
// headers. A Windows build puts this folder ahead of platform/win on its
// include path: the launcher and the virtual machine then compile unchanged
// against real Windows instead of the stand-ins.

#include <windows.h>
