#pragma once

// The Windows API for this backend's files, which include it instead of
// <windows.h>. Windows defines DELETE (an access right that nothing here
// uses) as a macro, which would break the toolkit's Event::DELETE key code.
#include <windows.h>

#undef DELETE
