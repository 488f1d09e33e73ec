#pragma once

// The Windows calls that the launcher and the virtual machine make, as one
// interface. The free functions of WinApi.h forward to the installed
// implementation: StandInPlatform in the programs, a scripted one in tests.

#include "ComBase.h"
#include "WinTypes.h"

#include <cstdarg>

class WinPlatform {
public:
    WinPlatform() = default;
    WinPlatform(const WinPlatform&) = delete;
    WinPlatform& operator=(const WinPlatform&) = delete;
    virtual ~WinPlatform() = default;

    // ole32 and oleaut32
    virtual HRESULT CoInitialize(LPVOID reserved) = 0;
    virtual void CoUninitialize() = 0;
    virtual HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, COSERVERINFO* server,
                                     REFIID riid, LPVOID* object) = 0;
    virtual HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* object, DWORD context,
                                          DWORD flags, LPDWORD registration) = 0;
    virtual UINT SysStringLen(BSTR text) = 0;

    // kernel32
    virtual HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize,
                                LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                                LPDWORD threadId) = 0;
    virtual BOOL CloseHandle(HANDLE handle) = 0;
    virtual DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) = 0;
    virtual DWORD GetCurrentThreadId() = 0;
    virtual DWORD GetLastError() = 0;
    virtual void SetLastError(DWORD error) = 0;
    virtual HMODULE GetModuleHandleA(LPCSTR moduleName) = 0;
    virtual void GetStartupInfoA(LPSTARTUPINFOA info) = 0;
    virtual HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) = 0;
    virtual DWORD SizeofResource(HMODULE module, HRSRC resource) = 0;
    virtual HGLOBAL LoadResource(HMODULE module, HRSRC resource) = 0;
    virtual LPVOID LockResource(HGLOBAL data) = 0;
    virtual BOOL FreeResource(HGLOBAL data) = 0;
    virtual int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int bytes, LPWSTR wide,
                                    int wideCapacity) = 0;
    virtual int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int units, LPSTR text,
                                    int capacity, LPCSTR defaultChar, LPBOOL usedDefault) = 0;
    virtual DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId,
                                 LPSTR buffer, DWORD size, va_list* arguments) = 0;

    // user32
    virtual BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) = 0;
    virtual BOOL TranslateMessage(const MSG* msg) = 0;
    virtual LRESULT DispatchMessageA(const MSG* msg) = 0;
    virtual BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int capacity) = 0;
    virtual int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) = 0;

    // The C runtime: its heap and its parse of the command line.
    virtual void* CrtMalloc(SIZE_T bytes) = 0;
    virtual void CrtFree(void* block) = 0;
    virtual void CrtArguments(int* argc, char*** argv) = 0;

    // The implementation that the free functions use; the stand-in when
    // nothing else is installed.
    static WinPlatform& current();
    // Installs another implementation (null restores the stand-in); returns
    // the previous one.
    static WinPlatform* install(WinPlatform* platform);
};
