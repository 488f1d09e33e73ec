#pragma once

#include "ExecutionEngineApi.h"
#include "WinTypes.h"

// What the worker starts with: filled by the main thread before the worker
// starts, and only read afterwards.
struct WorkerStartRecord {
    int argc;
    char** argv;
    IExecutionEngine* executor;
    DWORD mainThreadId;
};

// The worker thread's entry; parameter: the WorkerStartRecord. Names the
// class archive to the virtual machine, runs the main class with the
// command-line arguments, reports failures and posts its result to the main
// thread as the wParam of WM_QUIT, which is also what it returns.
DWORD WINAPI WorkerThreadMain(LPVOID parameter);

// Copies RCDATA id of this executable into buffer. *length: in, the
// capacity; out, the resource's size (0 when it is not found). 1 when the
// data was copied, else 0.
BOOL CopyRcDataResource(WORD id, LPVOID buffer, DWORD* length);
