#pragma once

// The working stand-ins for the Windows calls on this machine:
// - COM: one apartment per thread (CoInitialize gives S_OK, then S_FALSE
//   while the thread is in it), class objects registered in-process by class
//   id, REGDB_E_CLASSNOTREG for any other.
// - Threads and messages: CreateThread on std::thread, one message queue per
//   thread (made when the thread joins an apartment or first asks for a
//   message), PostThreadMessage and GetMessage, which ends on WM_QUIT.
// - Resources of the one module, this executable: those attached to the
//   program file (ResourceSet), or a set given to the constructor.
// - Code pages: the ANSI code page is UTF-8.
// - Message boxes: ErrorBoxDisplay, with the helper program the program
//   names (setErrorBoxHelper). System texts: SystemMessageTable.

#include "ResourceSet.h"
#include "WinPlatform.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class StandInPlatform final : public WinPlatform {
public:
    // Reads the resources attached to /proc/self/exe when first asked.
    StandInPlatform();
    // Uses the given resources.
    explicit StandInPlatform(ResourceSet resources);
    ~StandInPlatform() override;

    // The process's one stand-in, used when nothing else is installed.
    static StandInPlatform& instance();

    // The command line that CrtArguments hands out (kept, not copied).
    void setArguments(int argc, char** argv);
    // The helper program that shows a message box on the display (see
    // ErrorBoxDisplay); without one, a message box only writes its text to
    // standard error.
    void setErrorBoxHelper(std::string program);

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

private:
    struct MessageQueue {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<MSG> messages;
    };
    struct ThreadObject;

    const ResourceSet& resources();
    std::shared_ptr<MessageQueue> queueOf(DWORD threadId, bool create);
    // The object of a thread handle (taken out of the list when `letGo`), or
    // null with ERROR_INVALID_HANDLE as the last error.
    std::shared_ptr<ThreadObject> threadOf(HANDLE handle, bool letGo);
    bool isModule(HMODULE module) const;

    std::mutex mutex_;
    std::optional<ResourceSet> resources_;
    std::map<DWORD, std::shared_ptr<MessageQueue>> queues_;
    std::vector<std::pair<CLSID, IUnknown*>> classObjects_;
    std::vector<std::shared_ptr<ThreadObject>> threads_;
    int argc_ = 0;
    char** argv_ = nullptr;
    std::string errorBoxHelper_;
};
