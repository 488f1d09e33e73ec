/*
 * Implements the Windows calls on top of the C++ standard library. One mutex_ guards the shared
 * tables: message queues by thread id, registered class objects, thread objects, the lazily read
 * resources, the arguments and the helper name. Each thread's id, last error and apartment depth
 * live in thread-local state. Handles are addresses: the module handle is a byte in this file, a
 * thread handle is its ThreadObject, and resource handles are ResourceSet entries. A thread gets a
 * message queue only through CoInitialize or GetMessageA, and PostThreadMessageA to it fails until
 * then.
 */
#include "StandInPlatform.h"

#include "AnsiCodePage.h"
#include "ErrorBoxDisplay.h"
#include "StringTableBlock.h"
#include "SystemMessageTable.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// The module handle of this executable: the address of a byte of its own.
const char kModuleTag = 0;

// Thread ids come from this one counter starting at 1000. It is shared by CreateThread and by
// threads that are given an id on first ask, and each call takes a fresh value.
std::atomic<DWORD> nextThreadId{1000};

struct ThreadState {
    DWORD id = 0;
    DWORD lastError = 0;
    int apartmentDepth = 0;
};

// Per thread: the id is 0 until assigned, and the last error and apartment depth are seen only by
// the thread that sets them.
thread_local ThreadState currentThread;

HMODULE thisModule() {
    return reinterpret_cast<HMODULE>(const_cast<char*>(&kModuleTag));
}

// Threads not started by CreateThread, such as the main thread, get their id here on the first
// call.
DWORD currentThreadId() {
    if (currentThread.id == 0) {
        currentThread.id = nextThreadId.fetch_add(1);
    }
    return currentThread.id;
}

} // namespace

// Shared by threads_ and by the running thread's lambda, so it outlives CloseHandle until the
// thread's function has returned.
struct StandInPlatform::ThreadObject {
    std::thread thread;
    // Set when the thread's function has returned.
    std::mutex mutex;
    std::condition_variable ended;
    // Guarded by mutex. A waiter that arrives after the thread has ended sees it and returns at
    // once instead of waiting for a notification already sent.
    bool done = false;
};

StandInPlatform::StandInPlatform() = default;

StandInPlatform::StandInPlatform(ResourceSet resources) : resources_(std::move(resources)) {}

// Joins every thread still listed. Threads let go by CloseHandle were detached and are not waited
// for.
StandInPlatform::~StandInPlatform() {
    for (const std::shared_ptr<ThreadObject>& object : threads_) {
        if (object->thread.joinable()) {
            object->thread.join();
        }
    }
}

StandInPlatform& StandInPlatform::instance() {
    // Never destroyed: threads of the program may still use it while the
    // process ends.
    static auto* platform = new StandInPlatform();
    return *platform;
}

void StandInPlatform::setArguments(int argc, char** argv) {
    std::lock_guard lock(mutex_);
    argc_ = argc;
    argv_ = argv;
}

void StandInPlatform::setErrorBoxHelper(std::string program) {
    std::lock_guard lock(mutex_);
    errorBoxHelper_ = std::move(program);
}

const ResourceSet& StandInPlatform::resources() {
    std::lock_guard lock(mutex_);
    if (!resources_) {
        // Read once, under mutex_. An unreadable file and a damaged block both give an empty set,
        // so later lookups report the resource as not found.
        resources_ = ResourceSet::readAttachedFile("/proc/self/exe").value_or(ResourceSet());
    }
    return *resources_;
}

std::shared_ptr<StandInPlatform::MessageQueue> StandInPlatform::queueOf(DWORD threadId,
                                                                        bool create) {
    std::lock_guard lock(mutex_);
    auto it = queues_.find(threadId);
    if (it != queues_.end()) {
        return it->second;
    }
    if (!create) {
        return nullptr;
    }
    auto queue = std::make_shared<MessageQueue>();
    queues_.emplace(threadId, queue);
    return queue;
}

bool StandInPlatform::isModule(HMODULE module) const {
    // Null stands for this executable as well, matching what GetModuleHandleA(nullptr) returns.
    return module == nullptr || module == thisModule();
}

// COM

HRESULT StandInPlatform::CoInitialize(LPVOID reserved) {
    if (reserved != nullptr) {
        return E_INVALIDARG;
    }
    queueOf(currentThreadId(), true);
    // The first call on a thread gives S_OK and raises the depth to 1; each later call gives
    // S_FALSE. The queue made above stays after CoUninitialize.
    return currentThread.apartmentDepth++ == 0 ? S_OK : S_FALSE;
}

void StandInPlatform::CoUninitialize() {
    // Calls beyond the depth are ignored instead of going below zero.
    if (currentThread.apartmentDepth > 0) {
        --currentThread.apartmentDepth;
    }
}

HRESULT StandInPlatform::CoGetClassObject(REFCLSID clsid, DWORD context, COSERVERINFO* server,
                                          REFIID riid, LPVOID* object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    // The out pointer was cleared first, so every failure from here on leaves it null.
    if (currentThread.apartmentDepth == 0) {
        return CO_E_NOTINITIALIZED;
    }
    // A remote server is refused, and the context must include an in-process or local server.
    if (server != nullptr || (context & (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER)) == 0) {
        return E_INVALIDARG;
    }
    IUnknown* classObject = nullptr;
    {
        std::lock_guard lock(mutex_);
        // There is no break, so when a class id was registered more than once the last
        // registration is used.
        for (const auto& [id, registered] : classObjects_) {
            if (id == clsid) {
                classObject = registered;
            }
        }
    }
    if (classObject == nullptr) {
        return REGDB_E_CLASSNOTREG;
    }
    // Called after mutex_ is released, so QueryInterface can call back into the platform without
    // blocking on the non-recursive mutex.
    return classObject->QueryInterface(riid, object);
}

HRESULT StandInPlatform::CoRegisterClassObject(REFCLSID clsid, IUnknown* object, DWORD context,
                                               DWORD flags, LPDWORD registration) {
    (void)context;
    (void)flags;
    if (object == nullptr) {
        return E_INVALIDARG;
    }
    std::lock_guard lock(mutex_);
    // The platform takes a reference for its table. The cookie is the table's new size, so the
    // first registration gets 1.
    object->AddRef();
    classObjects_.emplace_back(clsid, object);
    if (registration != nullptr) {
        *registration = static_cast<DWORD>(classObjects_.size());
    }
    return S_OK;
}

UINT StandInPlatform::SysStringLen(BSTR text) {
    if (text == nullptr) {
        return 0;
    }
    DWORD bytes = 0;
    // The byte length is stored in the DWORD just before the first character; 10 bytes give 5
    // characters.
    std::memcpy(&bytes, reinterpret_cast<const BYTE*>(text) - sizeof(DWORD), sizeof bytes);
    return bytes / sizeof(WCHAR);
}

// Threads and last error

HANDLE StandInPlatform::CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize,
                                     LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                                     LPDWORD threadId) {
    (void)security;
    (void)stackSize;
    // Any creation flag, a suspended start included, is refused. Security and stack size are
    // accepted but not used.
    if (start == nullptr || flags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The id is fixed before the thread starts and is stored in its thread-local state first, so
    // *threadId and GetCurrentThreadId inside the thread agree.
    const DWORD id = nextThreadId.fetch_add(1);
    auto object = std::make_shared<ThreadObject>();
    try {
        // The thread shares its object, which tells waiters that it ended.
        object->thread = std::thread([id, start, parameter, object] {
            currentThread.id = id;
            start(parameter);
            std::lock_guard lock(object->mutex);
            object->done = true;
            object->ended.notify_all();
        });
    } catch (const std::system_error&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The handle is the object's address; the platform keeps the object.
    const HANDLE handle = reinterpret_cast<HANDLE>(object.get());
    {
        std::lock_guard lock(mutex_);
        threads_.push_back(std::move(object));
    }
    if (threadId != nullptr) {
        *threadId = id;
    }
    return handle;
}

std::shared_ptr<StandInPlatform::ThreadObject> StandInPlatform::threadOf(HANDLE handle,
                                                                      bool letGo) {
    std::lock_guard lock(mutex_);
    // Handles are matched by address against the listed thread objects only, so a closed handle or
    // a handle of any other kind is invalid here.
    const auto it = std::find_if(threads_.begin(), threads_.end(), [handle](const auto& t) {
        return reinterpret_cast<HANDLE>(t.get()) == handle;
    });
    if (it == threads_.end()) {
        currentThread.lastError = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    std::shared_ptr<ThreadObject> object = *it;
    if (letGo) {
        // Erasing drops the platform's share; the returned pointer and the thread's lambda keep
        // the object alive.
        threads_.erase(it);
    }
    return object;
}

BOOL StandInPlatform::CloseHandle(HANDLE handle) {
    const std::shared_ptr<ThreadObject> object = threadOf(handle, true);
    if (!object) {
        return FALSE;
    }
    // The thread runs on by itself; the handle only let go of it.
    object->thread.detach();
    return TRUE;
}

DWORD StandInPlatform::WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    const std::shared_ptr<ThreadObject> object = threadOf(handle, false);
    if (!object) {
        return WAIT_FAILED;
    }
    std::unique_lock lock(object->mutex);
    // INFINITE waits without a limit. Any other value is a timeout, so 0 only polls: a thread that
    // is still running gives WAIT_TIMEOUT at once.
    if (milliseconds == INFINITE) {
        object->ended.wait(lock, [object] { return object->done; });
        return WAIT_OBJECT_0;
    }
    return object->ended.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                  [object] { return object->done; })
               ? WAIT_OBJECT_0
               : WAIT_TIMEOUT;
}

DWORD StandInPlatform::GetCurrentThreadId() {
    return currentThreadId();
}

DWORD StandInPlatform::GetLastError() {
    return currentThread.lastError;
}

void StandInPlatform::SetLastError(DWORD error) {
    currentThread.lastError = error;
}

void StandInPlatform::GetStartupInfoA(LPSTARTUPINFOA info) {
    // Only cb is set and every other field is zero, so dwFlags never carries STARTF_USESHOWWINDOW.
    if (info != nullptr) {
        *info = STARTUPINFOA{sizeof(STARTUPINFOA), 0, 0};
    }
}

// Resources

HMODULE StandInPlatform::GetModuleHandleA(LPCSTR moduleName) {
    // Only the null name, meaning this executable, is known; any named module fails.
    if (moduleName != nullptr) {
        SetLastError(126); // the module is not loaded
        return nullptr;
    }
    return thisModule();
}

HRSRC StandInPlatform::FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    if (!isModule(module)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const ResourceSet& set = resources();
    // Only integer ids are looked up; a string name or string type is reported as name not found.
    if (!IS_INTRESOURCE(type) || !IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const auto typeId = static_cast<WORD>(reinterpret_cast<UINT_PTR>(type));
    const auto nameId = static_cast<WORD>(reinterpret_cast<UINT_PTR>(name));
    // The error names the first missing level: no resources at all, then no entry of that type,
    // then no entry of that name.
    if (set.entries().empty()) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    const bool typeKnown =
        std::any_of(set.entries().begin(), set.entries().end(),
                    [typeId](const ResourceSet::Entry& e) { return e.type == typeId; });
    if (!typeKnown) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    const ResourceSet::Entry* entry = set.find(typeId, nameId);
    if (entry == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The handle is the entry's address in the platform's set. SizeofResource, LoadResource and
    // LockResource read it back as that entry.
    return reinterpret_cast<HRSRC>(const_cast<ResourceSet::Entry*>(entry));
}

DWORD StandInPlatform::SizeofResource(HMODULE module, HRSRC resource) {
    if (!isModule(module) || resource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return static_cast<DWORD>(reinterpret_cast<const ResourceSet::Entry*>(resource)->data.size());
}

HGLOBAL StandInPlatform::LoadResource(HMODULE module, HRSRC resource) {
    if (!isModule(module) || resource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Loading changes nothing: the same entry address serves as the loaded handle, and
    // LockResource turns it into a pointer to the entry's bytes.
    return reinterpret_cast<HGLOBAL>(resource);
}

LPVOID StandInPlatform::LockResource(HGLOBAL data) {
    if (data == nullptr) {
        return nullptr;
    }
    auto* entry = reinterpret_cast<ResourceSet::Entry*>(data);
    return entry->data.data();
}

BOOL StandInPlatform::FreeResource(HGLOBAL data) {
    // Loaded resources stay mapped with the module; there is nothing to free.
    (void)data;
    // Returns FALSE because no resource is freed.
    return FALSE;
}

int StandInPlatform::LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The buffer is emptied first, so each later failure leaves an empty string.
    buffer[0] = '\0';
    if (!isModule(instance)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const ResourceSet::Entry* block = resources().find(RT_STRING_ID, StringTableBlock::blockOf(id));
    if (block == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    const std::optional<std::u16string> text =
        StringTableBlock::lookup(block->data, StringTableBlock::indexOf(id));
    if (!text || text->empty()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    // Cut to the buffer, at a character boundary.
    std::string bytes;
    for (std::size_t i = 0; i < text->size(); ++i) {
        // A high surrogate with a unit after it is encoded together with that unit, so a pair is
        // never split. A high surrogate that is the last unit is encoded alone.
        const bool pair = (*text)[i] >= 0xD800 && (*text)[i] <= 0xDBFF && i + 1 < text->size();
        const std::string one =
            AnsiCodePage::encode(std::u16string_view(*text).substr(i, pair ? 2 : 1));
        // One byte is kept for the terminator. With capacity 4 and text "hello", where each letter
        // encodes to one byte, h, e and l fill 3 bytes and the second l is dropped, so 3 is
        // returned.
        if (bytes.size() + one.size() > static_cast<std::size_t>(capacity - 1)) {
            break;
        }
        bytes += one;
        i += pair ? 1 : 0;
    }
    std::memcpy(buffer, bytes.c_str(), bytes.size() + 1);
    return static_cast<int>(bytes.size());
}

// Code pages and system texts

int StandInPlatform::MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int bytes,
                                         LPWSTR wide, int wideCapacity) {
    // Both accepted code pages go through the same AnsiCodePage conversion; any other code page is
    // refused.
    if (codePage != CP_ACP && codePage != CP_UTF8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DWORD error = 0;
    const int n = AnsiCodePage::toWide(flags, text, bytes, wide, wideCapacity, &error);
    // A zero result is a failure, and the conversion's own error code becomes the last error.
    if (n == 0) {
        SetLastError(error);
    }
    return n;
}

int StandInPlatform::WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int units,
                                         LPSTR text, int capacity, LPCSTR defaultChar,
                                         LPBOOL usedDefault) {
    // Only flags 0 is accepted. For UTF-8, a default character or a pointer to report its use is
    // refused as well.
    if ((codePage != CP_ACP && codePage != CP_UTF8) || flags != 0 ||
        (codePage == CP_UTF8 && (defaultChar != nullptr || usedDefault != nullptr))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Reported FALSE whenever it is asked for.
    if (usedDefault != nullptr) {
        *usedDefault = FALSE;
    }
    DWORD error = 0;
    const int n = AnsiCodePage::toMultiByte(wide, units, text, capacity, &error);
    if (n == 0) {
        SetLastError(error);
    }
    return n;
}

DWORD StandInPlatform::FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId,
                                      DWORD languageId, LPSTR buffer, DWORD size,
                                      va_list* arguments) {
    (void)source;
    (void)languageId;
    (void)arguments;
    // Only system messages are formatted, into the caller's buffer; source, language and inserts
    // are ignored.
    if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const char* text = SystemMessageTable::lookup(messageId);
    if (text == nullptr) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    const std::size_t length = std::strlen(text);
    // The whole text and its terminator must fit: a 12-character text needs a size of at least 13,
    // or nothing is copied. The result excludes the terminator.
    if (length + 1 > size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, text, length + 1);
    return static_cast<DWORD>(length);
}

// Messages

BOOL StandInPlatform::GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    // Only the form that takes every message of the thread is supported; -1 marks bad arguments.
    if (msg == nullptr || window != nullptr || filterMin != 0 || filterMax != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // Creating the queue here lets other threads post to this one from now on.
    const std::shared_ptr<MessageQueue> queue = queueOf(currentThreadId(), true);
    std::unique_lock lock(queue->mutex);
    // Blocks until a message arrives; there is no timeout.
    queue->ready.wait(lock, [&queue] { return !queue->messages.empty(); });
    *msg = queue->messages.front();
    queue->messages.pop_front();
    // WM_QUIT is removed like any other message but returns FALSE, which ends the loop.
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL StandInPlatform::TranslateMessage(const MSG* msg) {
    (void)msg;
    return FALSE; // no key messages here
}

LRESULT StandInPlatform::DispatchMessageA(const MSG* msg) {
    (void)msg;
    return 0; // thread messages have no window to go to
}

BOOL StandInPlatform::PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
    // Posting never creates a queue. A thread that has not yet called CoInitialize or GetMessageA
    // cannot receive messages, so the order of start-up calls matters.
    const std::shared_ptr<MessageQueue> queue = queueOf(threadId, false);
    if (queue == nullptr) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    {
        std::lock_guard lock(queue->mutex);
        queue->messages.push_back(MSG{nullptr, message, wParam, lParam, 0, {0, 0}});
    }
    // Notified after the lock is released. One waiter is enough, since only the thread with that
    // id waits on this queue.
    queue->ready.notify_one();
    return TRUE;
}

int StandInPlatform::MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    (void)owner;
    (void)type;
    std::string helper;
    {
        std::lock_guard lock(mutex_);
        // Copied under mutex_ so that the blocking box does not hold the platform's lock while it
        // is shown.
        helper = errorBoxHelper_;
    }
    ErrorBoxDisplay::show(text, caption != nullptr ? caption : "Error", helper);
    // The type is ignored, so the answer is always OK.
    return IDOK;
}

// The C runtime

void* StandInPlatform::CrtMalloc(SIZE_T bytes) {
    return std::malloc(bytes);
}

void StandInPlatform::CrtFree(void* block) {
    std::free(block);
}

// Hands out the pointers given to setArguments, unchanged.
void StandInPlatform::CrtArguments(int* argc, char*** argv) {
    std::lock_guard lock(mutex_);
    *argc = argc_;
    *argv = argv_;
}
