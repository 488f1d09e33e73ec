/*
 * Runs the launcher's main thread. It joins COM, gets the execution engine from its class factory
 * and starts WorkerThreadMain with a record on this thread's stack. It then pumps messages until
 * the worker posts WM_QUIT carrying its result. The factory and engine are released in reverse
 * order of acquisition, and COM is left last.
 */
#include "LauncherMain.h"

#include "ErrorBoxes.h"
#include "LauncherIds.h"
#include "WinApi.h"
#include "WorkerThread.h"

#include <cstring>

HRESULT RunMessageLoop() {
    MSG msg;
    std::memset(&msg, 0, sizeof msg);
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The worker's quit message carries its HRESULT in wParam; the cast gives it back its sign.
    return static_cast<HRESULT>(static_cast<DWORD>(msg.wParam));
}

int LauncherMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandTail, int show) {
    (void)instance;
    (void)previous;
    (void)commandTail;
    (void)show;

    HRESULT r = CoInitialize(nullptr);
    if (FAILED(r)) {
        ShowErrorStringAndCode(IDS_VM_UNSUPPORTED, static_cast<DWORD>(r));
        return 1;
    }
    IClassFactory* factory = nullptr;
    r = CoGetClassObject(CLSID_ExecutionEngine,
                         CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                         nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (r != S_OK) {
        ShowErrorStringAndCode(IDS_VM_NOT_FOUND, static_cast<DWORD>(r));
    } else {
        IExecutionEngine* executor = nullptr;
        r = factory->CreateInstance(nullptr, IID_IExecutionEngine,
                                    reinterpret_cast<void**>(&executor));
        if (r != S_OK) {
            ShowErrorStringAndCode(IDS_VM_UNSUPPORTED, static_cast<DWORD>(r));
        } else {
            // The record lives on this stack, so the worker may read it only because this function
            // waits for the thread below.
            WorkerStartRecord record{};
            CrtArguments(&record.argc, &record.argv);
            record.executor = executor;
            record.mainThreadId = GetCurrentThreadId();
            HANDLE thread = CreateThread(nullptr, 0, WorkerThreadMain, &record, 0, nullptr);
            if (thread != nullptr) {
                // Overwrites the COM results with the worker's result, which alone decides the
                // exit status.
                r = RunMessageLoop();
                // The worker posted the quit message just before it returns:
                // it still runs (leaving its apartment, its thread ending)
                // until it has, and the process must not end under it.
                WaitForSingleObject(thread, INFINITE);
                CloseHandle(thread);
            } else {
                const DWORD e = GetLastError();
                ShowErrorStringAndCode(IDS_VM_UNSUPPORTED, e);
                // Turns the thread error into a failing HRESULT in the Win32 facility, so the exit
                // status becomes 1.
                r = e != 0 ? static_cast<HRESULT>(e | 0x80070000u) : S_OK;
            }
            executor->Release();
        }
        factory->Release();
    }
    CoUninitialize();
    // Any negative HRESULT, including the worker's, exits with 1; success and S_FALSE give 0.
    return r < 0 ? 1 : 0;
}
