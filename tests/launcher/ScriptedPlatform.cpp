/*
 * Stands in for the Windows platform with answers the test sets in its public fields, and records
 * in `log` what the launcher did. Construction installs it and destruction puts the previous
 * platform back. CreateThread runs the worker's start routine inline with `inWorker_` set, so
 * CoInitialize, CoUninitialize and GetCurrentThreadId answer as the worker, and the worker's
 * WM_QUIT is queued before the main loop's GetMessageA reads it. CoGetClassObject yields
 * FakeFactory, whose CreateInstance yields FakeEngine, whose RunMainClass may hand back a
 * FakeError. CrtMalloc numbers each call so `failAllocation` can fail one, and CrtFree logs that
 * number.
 */
#include "ScriptedPlatform.h"

#include "LauncherResources.h"
#include "WinApi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Gives "0x" and eight uppercase hex digits, e.g. E_FAIL becomes "0x80004005"; ten characters and
// the NUL fit in the 16-byte buffer.
std::string hex(HRESULT r) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(r));
    return text;
}

std::string narrow(const std::u16string& text) {
    std::string out;
    for (const char16_t unit : text) {
        out += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return out;
}

// The address of this byte is a distinct module handle that the fakes only compare, never read
// through.
const char kModuleTag = 0;
HMODULE scriptedModule() {
    return reinterpret_cast<HMODULE>(const_cast<char*>(&kModuleTag));
}

} // namespace

// AddRef counts nothing. The first Release logs and deletes the object, so the log shows exactly
// one release per error object. The private destructor leaves Release as the only way to destroy
// it.
class ScriptedPlatform::FakeError final : public IErrorInfo {
public:
    explicit FakeError(ScriptedPlatform& p) : p_(p) {}
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 2; }
    ULONG Release() override {
        p_.log.push_back("release error object");
        delete this;
        return 0;
    }
    HRESULT GetGUID(GUID*) override { return E_NOTIMPL; }
    HRESULT GetSource(BSTR*) override { return E_NOTIMPL; }
    // Dereferences `errorDescription` only when `descriptionFails` is false; RunMainClass creates
    // this object only when one of the two is set, so the optional holds a value here.
    HRESULT GetDescription(BSTR* description) override {
        if (p_.descriptionFails) {
            return E_FAIL;
        }
        const std::u16string& text = *p_.errorDescription;
        *description = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return S_OK;
    }
    HRESULT GetHelpFile(BSTR*) override { return E_NOTIMPL; }
    HRESULT GetHelpContext(DWORD*) override { return E_NOTIMPL; }

private:
    ~FakeError() = default;
    ScriptedPlatform& p_;
};

// Release logs but never deletes; the platform's destructor owns and deletes the engine.
class ScriptedPlatform::FakeEngine final : public IExecutionEngine {
public:
    explicit FakeEngine(ScriptedPlatform& p) : p_(p) {}
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 2; }
    ULONG Release() override {
        p_.log.push_back("release executor");
        return 1;
    }
    HRESULT Reserved3() override { return E_NOTIMPL; }
    HRESULT Reserved5() override { return E_NOTIMPL; }
    // Checks that the source is a whole ResourceClassSource naming the scripted module, logs e.g.
    // "select kind 1 resource 1001", then answers with `selectResult`.
    HRESULT SelectClassSource(DWORD kind, const void* source, DWORD size) override {
        const auto* s = static_cast<const ResourceClassSource*>(source);
        EXPECT_EQ(size, sizeof(ResourceClassSource));
        EXPECT_EQ(s->module, scriptedModule());
        p_.log.push_back("select kind " + std::to_string(kind) + " resource " +
                         std::to_string(s->resourceId));
        return p_.selectResult;
    }
    // Keeps a copy of the request for the test and logs a line such as "run Ravola (a, b)".
    HRESULT RunMainClass(const ExecutionRequest* request, IErrorInfo** error) override {
        p_.request = *request;
        std::string line = "run " + narrow(request->className) + " (";
        for (LONG i = 0; i < request->argCount; ++i) {
            line += (i > 0 ? ", " : "") + narrow(request->args[i]);
        }
        p_.log.push_back(line + ")");
        *error = p_.errorDescription || p_.descriptionFails ? new FakeError(p_) : nullptr;
        return p_.runResult;
    }

private:
    ScriptedPlatform& p_;
};

// Like FakeEngine, Release only logs and the platform deletes the factory.
class ScriptedPlatform::FakeFactory final : public IClassFactory {
public:
    explicit FakeFactory(ScriptedPlatform& p) : p_(p) {}
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 2; }
    ULONG Release() override {
        p_.log.push_back("release class factory");
        return 1;
    }
    // A scripted failure returns before `*object` is written, so the caller gets no engine.
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
        EXPECT_EQ(outer, nullptr);
        EXPECT_TRUE(riid == IID_IExecutionEngine);
        if (p_.createInstance != S_OK) {
            return p_.createInstance;
        }
        *object = static_cast<IExecutionEngine*>(p_.engine_);
        return S_OK;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    ScriptedPlatform& p_;
};

ScriptedPlatform::ScriptedPlatform()
    : standIn_(LauncherResources::build("Ravola")), factory_(new FakeFactory(*this)),
      engine_(new FakeEngine(*this)) {
    previous_ = WinPlatform::install(this);
}

// Blocks the code under test never freed are released here without a log line, so
// `liveAllocations()` must be checked before the platform goes out of scope.
ScriptedPlatform::~ScriptedPlatform() {
    WinPlatform::install(previous_);
    for (auto& [block, number] : allocations_) {
        std::free(block);
    }
    delete factory_;
    delete engine_;
}

// Main and worker threads get separate scripted answers, told apart by `inWorker_`.
HRESULT ScriptedPlatform::CoInitialize(LPVOID reserved) {
    EXPECT_EQ(reserved, nullptr);
    return inWorker_ ? coInitializeWorker : coInitializeMain;
}

void ScriptedPlatform::CoUninitialize() {
    log.push_back(inWorker_ ? "CoUninitialize worker" : "CoUninitialize main");
}

HRESULT ScriptedPlatform::CoGetClassObject(REFCLSID clsid, DWORD context, COSERVERINFO* server,
                                           REFIID riid, LPVOID* object) {
    EXPECT_TRUE(clsid == CLSID_ExecutionEngine);
    EXPECT_EQ(context, 7u);
    EXPECT_EQ(server, nullptr);
    EXPECT_TRUE(riid == IID_IClassFactory);
    if (getClassObject != S_OK) {
        return getClassObject;
    }
    *object = static_cast<IClassFactory*>(factory_);
    return S_OK;
}

HRESULT ScriptedPlatform::CoRegisterClassObject(REFCLSID, IUnknown*, DWORD, DWORD, LPDWORD) {
    return E_NOTIMPL;
}

UINT ScriptedPlatform::SysStringLen(BSTR text) {
    return standIn_.SysStringLen(text);
}

// With `threadFails`, no routine runs and `threadError` becomes the last error. Otherwise the
// worker runs to completion here. It must leave exactly one queued message, its WM_QUIT, whose
// wParam equals the worker's return value. The handle returned is `this`, which
// WaitForSingleObject and CloseHandle check.
HANDLE ScriptedPlatform::CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start,
                                      LPVOID parameter, DWORD flags, LPDWORD) {
    EXPECT_EQ(flags, 0u);
    if (threadFails) {
        lastError_ = threadError;
        return nullptr;
    }
    inWorker_ = true;
    const DWORD result = start(parameter);
    inWorker_ = false;
    EXPECT_EQ(queue_.size(), 1u);
    if (!queue_.empty()) {
        EXPECT_EQ(result, static_cast<DWORD>(queue_.back().wParam));
    }
    return reinterpret_cast<HANDLE>(this);
}

DWORD ScriptedPlatform::WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    EXPECT_EQ(handle, reinterpret_cast<HANDLE>(this));
    EXPECT_EQ(milliseconds, INFINITE);
    log.push_back("wait for thread");
    return WAIT_OBJECT_0;
}

BOOL ScriptedPlatform::CloseHandle(HANDLE handle) {
    EXPECT_EQ(handle, reinterpret_cast<HANDLE>(this));
    log.push_back("close thread");
    return TRUE;
}

// The main thread is 1 and the worker 2; PostThreadMessageA expects its target to be 1.
DWORD ScriptedPlatform::GetCurrentThreadId() {
    return inWorker_ ? 2 : 1;
}

DWORD ScriptedPlatform::GetLastError() {
    return lastError_;
}

void ScriptedPlatform::SetLastError(DWORD error) {
    lastError_ = error;
}

HMODULE ScriptedPlatform::GetModuleHandleA(LPCSTR moduleName) {
    EXPECT_EQ(moduleName, nullptr);
    return scriptedModule();
}

void ScriptedPlatform::GetStartupInfoA(LPSTARTUPINFOA info) {
    *info = STARTUPINFOA{sizeof(STARTUPINFOA), 0, 0};
}

// Only resource 1001 of type RT_RCDATA in the scripted module is asked for. An empty
// `nameResource` makes the lookup fail with `findError`. Otherwise the handle points at the vector
// itself.
HRSRC ScriptedPlatform::FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    EXPECT_EQ(module, scriptedModule());
    EXPECT_EQ(type, RT_RCDATA);
    EXPECT_EQ(name, MAKEINTRESOURCEA(1001));
    if (!nameResource) {
        lastError_ = findError;
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(&*nameResource);
}

// Reads `nameResource` without a check, so it relies on FindResourceA having succeeded first;
// LockResource does the same.
DWORD ScriptedPlatform::SizeofResource(HMODULE, HRSRC) {
    return static_cast<DWORD>(nameResource->size());
}

HGLOBAL ScriptedPlatform::LoadResource(HMODULE, HRSRC resource) {
    if (loadFails) {
        lastError_ = ERROR_RESOURCE_DATA_NOT_FOUND;
        return nullptr;
    }
    return reinterpret_cast<HGLOBAL>(resource);
}

LPVOID ScriptedPlatform::LockResource(HGLOBAL) {
    return nameResource->data();
}

// Freeing a resource always reports FALSE.
BOOL ScriptedPlatform::FreeResource(HGLOBAL) {
    return FALSE;
}

// The counter runs from 1 and counts failed calls too. With `failWideConversion` = 2 the second
// call returns 0 and the third succeeds. The default 0 never matches.
int ScriptedPlatform::MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int bytes,
                                          LPWSTR wide, int wideCapacity) {
    if (++wideConversionCount_ == failWideConversion) {
        return 0;
    }
    return standIn_.MultiByteToWideChar(codePage, flags, text, bytes, wide, wideCapacity);
}

int ScriptedPlatform::WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int units,
                                          LPSTR text, int capacity, LPCSTR defaultChar,
                                          LPBOOL usedDefault) {
    return standIn_.WideCharToMultiByte(codePage, flags, wide, units, text, capacity, defaultChar,
                                        usedDefault);
}

DWORD ScriptedPlatform::FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId,
                                       DWORD languageId, LPSTR buffer, DWORD size,
                                       va_list* arguments) {
    EXPECT_EQ(flags, 0x1200u);
    EXPECT_EQ(languageId, 0x400u);
    EXPECT_EQ(size, 512u);
    return standIn_.FormatMessageA(flags, source, messageId, languageId, buffer, size, arguments);
}

// Takes messages in the order they were posted and ends the loop with FALSE on WM_QUIT. On an
// empty queue a real loop would block for good, so it reports a failure and returns -1.
BOOL ScriptedPlatform::GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(filterMin, 0u);
    EXPECT_EQ(filterMax, 0u);
    if (queue_.empty()) {
        ADD_FAILURE() << "the loop waits for a message that never comes";
        return -1;
    }
    *msg = queue_.front();
    queue_.erase(queue_.begin());
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL ScriptedPlatform::TranslateMessage(const MSG*) {
    return FALSE;
}

LRESULT ScriptedPlatform::DispatchMessageA(const MSG*) {
    return 0;
}

// Logs the quit code, e.g. "post WM_QUIT 0x00000000", and queues the message for GetMessageA.
BOOL ScriptedPlatform::PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
    EXPECT_EQ(threadId, 1u);
    EXPECT_EQ(message, WM_QUIT);
    log.push_back("post WM_QUIT " + hex(static_cast<HRESULT>(wParam)));
    queue_.push_back(MSG{nullptr, message, wParam, lParam, 0, {0, 0}});
    return TRUE;
}

int ScriptedPlatform::LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int capacity) {
    EXPECT_EQ(instance, scriptedModule());
    EXPECT_EQ(capacity, 512);
    if (stringTableMissing) {
        buffer[0] = '\0';
        return 0;
    }
    return standIn_.LoadStringA(nullptr, id, buffer, capacity);
}

int ScriptedPlatform::MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(caption, nullptr);
    EXPECT_EQ(type, MB_ICONERROR);
    log.push_back(std::string("box: ") + text);
    return IDOK;
}

// The failing call still takes its number. With `failAllocation` = 3, the third call gives null
// and the next block is logged as "free #4" when freed.
void* ScriptedPlatform::CrtMalloc(SIZE_T bytes) {
    if (++allocationCount_ == failAllocation) {
        return nullptr;
    }
    void* block = std::malloc(bytes);
    allocations_[block] = allocationCount_;
    return block;
}

// Null is ignored. A block not handed out by CrtMalloc is reported as a failure and not passed to
// free.
void ScriptedPlatform::CrtFree(void* block) {
    if (block == nullptr) {
        return;
    }
    const auto it = allocations_.find(block);
    if (it == allocations_.end()) {
        ADD_FAILURE() << "a block that was not allocated here is freed";
        return;
    }
    log.push_back("free #" + std::to_string(it->second));
    std::free(block);
    allocations_.erase(it);
}

// The pointers point into the strings of `argv`, so the test must not change `argv` while the
// launcher holds them. The list ends in a null pointer, like a C argv.
void ScriptedPlatform::CrtArguments(int* argc, char*** argvOut) {
    argvPointers_.clear();
    for (std::string& word : argv) {
        argvPointers_.push_back(word.data());
    }
    argvPointers_.push_back(nullptr);
    *argc = static_cast<int>(argv.size());
    *argvOut = argvPointers_.data();
}
