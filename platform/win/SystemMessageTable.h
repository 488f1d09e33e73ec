#pragma once

// The system's texts for the error codes that can reach the launcher's error
// boxes, in Windows' own wording, each ending in CR LF as the system's texts
// do. A COM result of facility 7 (0x8007xxxx) has the text of system error
// xxxx.

#include "WinTypes.h"

class SystemMessageTable final {
public:
    SystemMessageTable() = delete;

    // The text for a code; null when the system has none.
    static const char* lookup(DWORD code);
};
