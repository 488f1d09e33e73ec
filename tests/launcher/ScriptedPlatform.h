#pragma once

// A platform whose every call the test scripts, for the launcher's failure
// paths. It installs itself for its lifetime. The worker thread runs inline
// inside CreateThread, so its quit message is queued before the main
// thread's loop starts and the whole start is one ordered log of what was
// shown, run, freed, released and left.

#include "ExecutionEngineApi.h"
#include "StandInPlatform.h"
#include "WinPlatform.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class ScriptedPlatform final : public WinPlatform {
public:
    ScriptedPlatform();
    ~ScriptedPlatform() override;

    // The script.
    std::vector<std::string> argv = {"ravola"};
    HRESULT coInitializeMain = S_OK;
    HRESULT coInitializeWorker = S_OK;
    HRESULT getClassObject = S_OK;
    HRESULT createInstance = S_OK;
    bool threadFails = false;
    DWORD threadError = 0;
    std::optional<std::vector<BYTE>> nameResource =
        std::vector<BYTE>{'R', 'a', 'v', 'o', 'l', 'a', 0};
    DWORD findError = ERROR_RESOURCE_NAME_NOT_FOUND;
    bool loadFails = false;
    bool stringTableMissing = false;
    int failAllocation = 0;     // the n-th CrtMalloc (from 1) gives null
    int failWideConversion = 0; // the n-th MultiByteToWideChar (from 1) gives 0
    HRESULT selectResult = S_OK;
    HRESULT runResult = S_OK;
    std::optional<std::u16string> errorDescription; // RunMainClass hands back an error object
    bool descriptionFails = false;

    // What happened, in order: "box: ...", "select ...", "run ...", "free #n"
    // (n: the allocation's number), releases, "CoUninitialize main|worker",
    // "post WM_QUIT 0x...", "close thread".
    std::vector<std::string> log;
    // What RunMainClass received.
    std::optional<ExecutionRequest> request;
    // Blocks not yet freed.
    std::size_t liveAllocations() const { return allocations_.size(); }

    HRESULT CoInitialize(LPVOID reserved) override;
    void CoUninitialize() override;
    HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, COSERVERINFO* server, REFIID riid,
                             LPVOID* object) override;
    HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* object, DWORD context, DWORD flags,
                                  LPDWORD registration) override;
    UINT SysStringLen(BSTR text) override;
    HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize,
                        LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                        LPDWORD threadId) override;
    BOOL CloseHandle(HANDLE handle) override;
    DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) override;
    DWORD GetCurrentThreadId() override;
    DWORD GetLastError() override;
    void SetLastError(DWORD error) override;
    HMODULE GetModuleHandleA(LPCSTR moduleName) override;
    void GetStartupInfoA(LPSTARTUPINFOA info) override;
    HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) override;
    DWORD SizeofResource(HMODULE module, HRSRC resource) override;
    HGLOBAL LoadResource(HMODULE module, HRSRC resource) override;
    LPVOID LockResource(HGLOBAL data) override;
    BOOL FreeResource(HGLOBAL data) override;
    int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int bytes, LPWSTR wide,
                            int wideCapacity) override;
    int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int units, LPSTR text,
                            int capacity, LPCSTR defaultChar, LPBOOL usedDefault) override;
    DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId,
                         LPSTR buffer, DWORD size, va_list* arguments) override;
    BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) override;
    BOOL TranslateMessage(const MSG* msg) override;
    LRESULT DispatchMessageA(const MSG* msg) override;
    BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) override;
    int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int capacity) override;
    int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;
    void* CrtMalloc(SIZE_T bytes) override;
    void CrtFree(void* block) override;
    void CrtArguments(int* argc, char*** argv) override;

    class FakeFactory;
    class FakeEngine;
    class FakeError;

private:
    StandInPlatform standIn_; // conversions, string table and system texts
    WinPlatform* previous_ = nullptr;
    bool inWorker_ = false;
    DWORD lastError_ = 0;
    int allocationCount_ = 0;
    int wideConversionCount_ = 0;
    std::map<void*, int> allocations_;
    std::vector<MSG> queue_;
    std::vector<char*> argvPointers_;
    FakeFactory* factory_;
    FakeEngine* engine_;
};
