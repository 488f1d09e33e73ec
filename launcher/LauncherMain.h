#pragma once

#include "WinTypes.h"

// The main thread: joins COM, gets the virtual machine's execution
// interface, starts the worker and pumps messages until the worker's quit
// message; returns the exit status (1 when the result is negative, else 0).
// Reads none of its arguments.
int LauncherMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandTail, int show);

// Pumps the thread's messages until WM_QUIT; returns its wParam. A failed
// GetMessage also ends the loop.
HRESULT RunMessageLoop();
