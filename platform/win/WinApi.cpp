/*
 * Gives the Windows calls as free functions, most of which forward unchanged to
 * WinPlatform::current(). The target is looked up anew on every call, so installing another
 * platform redirects every call made after that. The string copies, lstrlenA and the COM string
 * allocator are done here with the C library and do not touch the platform. SysAllocStringLen and
 * SysFreeString work as a pair: the pointer handed out sits four bytes into a malloc block, and
 * freeing steps back to the start of that block.
 */
#include "WinApi.h"

#include "WinPlatform.h"

#include <cstdlib>
#include <cstring>

HRESULT CoInitialize(LPVOID reserved) {
    return WinPlatform::current().CoInitialize(reserved);
}

void CoUninitialize() {
    WinPlatform::current().CoUninitialize();
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, COSERVERINFO* server, REFIID riid,
                         LPVOID* object) {
    return WinPlatform::current().CoGetClassObject(clsid, context, server, riid, object);
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* object, DWORD context, DWORD flags,
                              LPDWORD registration) {
    return WinPlatform::current().CoRegisterClassObject(clsid, object, context, flags,
                                                        registration);
}

// Unlike SysAllocStringLen and SysFreeString below, this call goes to the platform.
UINT SysStringLen(BSTR text) {
    return WinPlatform::current().SysStringLen(text);
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId) {
    return WinPlatform::current().CreateThread(security, stackSize, start, parameter, flags,
                                               threadId);
}

BOOL CloseHandle(HANDLE handle) {
    return WinPlatform::current().CloseHandle(handle);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return WinPlatform::current().WaitForSingleObject(handle, milliseconds);
}

DWORD GetCurrentThreadId() {
    return WinPlatform::current().GetCurrentThreadId();
}

DWORD GetLastError() {
    return WinPlatform::current().GetLastError();
}

void SetLastError(DWORD error) {
    WinPlatform::current().SetLastError(error);
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    return WinPlatform::current().GetModuleHandleA(moduleName);
}

void GetStartupInfoA(LPSTARTUPINFOA info) {
    WinPlatform::current().GetStartupInfoA(info);
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    return WinPlatform::current().FindResourceA(module, name, type);
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    return WinPlatform::current().SizeofResource(module, resource);
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    return WinPlatform::current().LoadResource(module, resource);
}

LPVOID LockResource(HGLOBAL data) {
    return WinPlatform::current().LockResource(data);
}

BOOL FreeResource(HGLOBAL data) {
    return WinPlatform::current().FreeResource(data);
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int bytes, LPWSTR wide,
                        int wideCapacity) {
    return WinPlatform::current().MultiByteToWideChar(codePage, flags, text, bytes, wide,
                                                      wideCapacity);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int units, LPSTR text,
                        int capacity, LPCSTR defaultChar, LPBOOL usedDefault) {
    return WinPlatform::current().WideCharToMultiByte(codePage, flags, wide, units, text, capacity,
                                                      defaultChar, usedDefault);
}

DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer,
                     DWORD size, va_list* arguments) {
    return WinPlatform::current().FormatMessageA(flags, source, messageId, languageId, buffer, size,
                                                 arguments);
}

BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    return WinPlatform::current().GetMessageA(msg, window, filterMin, filterMax);
}

BOOL TranslateMessage(const MSG* msg) {
    return WinPlatform::current().TranslateMessage(msg);
}

LRESULT DispatchMessageA(const MSG* msg) {
    return WinPlatform::current().DispatchMessageA(msg);
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    return WinPlatform::current().PostThreadMessageA(threadId, message, wParam, lParam);
}

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int capacity) {
    return WinPlatform::current().LoadStringA(instance, id, buffer, capacity);
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return WinPlatform::current().MessageBoxA(owner, text, caption, type);
}

void* CrtMalloc(SIZE_T bytes) {
    return WinPlatform::current().CrtMalloc(bytes);
}

void CrtFree(void* block) {
    WinPlatform::current().CrtFree(block);
}

// Fills argc and argv from the installed platform; the arrays belong to it.
void CrtArguments(int* argc, char*** argv) {
    WinPlatform::current().CrtArguments(argc, argv);
}

// There is no bounds check: destination must already have room for source and its NUL, as strcpy
// requires.
LPSTR lstrcpyA(LPSTR destination, LPCSTR source) {
    return std::strcpy(destination, source);
}

// destination must already be NUL-terminated and have room for both strings and the final NUL.
LPSTR lstrcatA(LPSTR destination, LPCSTR source) {
    return std::strcat(destination, source);
}

// A null text counts as length 0 instead of being passed to strlen.
int lstrlenA(LPCSTR text) {
    return text == nullptr ? 0 : static_cast<int>(std::strlen(text));
}

BSTR SysAllocStringLen(const WCHAR* text, UINT units) {
    // For example, with two-byte units, 5 units need 10 text bytes, so the block is 4 + 10 + 2 =
    // 16 bytes and the prefix holds 10.
    const std::size_t bytes = static_cast<std::size_t>(units) * sizeof(WCHAR);
    auto* block = static_cast<BYTE*>(std::malloc(sizeof(DWORD) + bytes + sizeof(WCHAR)));
    if (block == nullptr) {
        return nullptr;
    }
    const auto length = static_cast<DWORD>(bytes);
    std::memcpy(block, &length, sizeof length);
    auto* units16 = reinterpret_cast<WCHAR*>(block + sizeof(DWORD));
    // Null text with a nonzero length gives that many zeroed units; zero units give only the
    // terminator.
    if (text != nullptr && units > 0) {
        std::memcpy(units16, text, bytes);
    } else if (units > 0) {
        std::memset(units16, 0, bytes);
    }
    // The terminator goes one unit past the text, into the spare unit that the allocation
    // reserved.
    units16[units] = 0;
    // The caller gets the text pointer, not the block, so only SysFreeString can release it.
    return units16;
}

void SysFreeString(BSTR text) {
    if (text != nullptr) {
        // Steps back over the four-byte prefix to reach the pointer that malloc returned; a null
        // text is ignored.
        std::free(reinterpret_cast<BYTE*>(text) - sizeof(DWORD));
    }
}
