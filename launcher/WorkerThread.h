#pragma once

#include "WinTypes.h"

// The worker thread's entry; parameter: the WorkerStartRecord. Names the
// class archive to the virtual machine, runs the main class with the
// command-line arguments, reports failures and posts its result to the main
// thread as the wParam of WM_QUIT, which is also what it returns.
DWORD WorkerThreadMain(LPVOID parameter);

// Copies RCDATA id of this executable into buffer. *length: in, the
// capacity; out, the resource's size (0 when it is not found). 1 when the
// data was copied, else 0.
BOOL CopyRcDataResource(WORD id, LPVOID buffer, DWORD* length);
