#pragma once

// The Windows calls by their own names, forwarding to WinPlatform::current(),
// and the few that need no platform (string copies).

#include "ComBase.h"
#include "WinTypes.h"

#include <cstdarg>

HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, COSERVERINFO* server, REFIID riid,
                         LPVOID* object);
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* object, DWORD context, DWORD flags,
                              LPDWORD registration);
UINT SysStringLen(BSTR text);
// COM strings: the length in bytes in the four bytes before the text, and a
// NUL unit after it.
BSTR SysAllocStringLen(const WCHAR* text, UINT units);
void SysFreeString(BSTR text);

HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
BOOL CloseHandle(HANDLE handle);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD GetCurrentThreadId();
DWORD GetLastError();
void SetLastError(DWORD error);
HMODULE GetModuleHandleA(LPCSTR moduleName);
void GetStartupInfoA(LPSTARTUPINFOA info);
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
DWORD SizeofResource(HMODULE module, HRSRC resource);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
BOOL FreeResource(HGLOBAL data);
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int bytes, LPWSTR wide,
                        int wideCapacity);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int units, LPSTR text,
                        int capacity, LPCSTR defaultChar, LPBOOL usedDefault);
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer,
                     DWORD size, va_list* arguments);
LPSTR lstrcpyA(LPSTR destination, LPCSTR source);
LPSTR lstrcatA(LPSTR destination, LPCSTR source);
int lstrlenA(LPCSTR text);

BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int capacity);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// The C runtime's heap and its parse of the command line.
void* CrtMalloc(SIZE_T bytes);
void CrtFree(void* block);
void CrtArguments(int* argc, char*** argv);
