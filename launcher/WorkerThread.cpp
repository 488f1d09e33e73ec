#include "WorkerThread.h"

#include "CodePageConversion.h"
#include "ErrorBoxes.h"
#include "LauncherIds.h"
#include "MainClassNameDecoder.h"
#include "WinApi.h"

#include <cstring>

BOOL CopyRcDataResource(WORD id, LPVOID buffer, DWORD* length) {
    if (buffer == nullptr || length == nullptr) {
        return FALSE;
    }
    const DWORD capacity = *length;
    *length = 0;
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_RCDATA);
    if (found == nullptr) {
        return FALSE;
    }
    const DWORD size = SizeofResource(module, found);
    *length = size;
    if (capacity < size) {
        return FALSE;
    }
    HGLOBAL loaded = LoadResource(module, found);
    if (loaded == nullptr) {
        return FALSE;
    }
    const void* data = LockResource(loaded);
    if (data == nullptr) {
        return FALSE;
    }
    std::memcpy(buffer, data, size);
    FreeResource(loaded);
    return TRUE;
}

namespace {

// Reads the main class name. The copied bytes must hold its NUL: a name that
// fills the buffer without one is refused like a missing one.
bool readMainClassName(char (&name)[kMainClassNameCapacity]) {
    DWORD length = kMainClassNameCapacity;
    if (!CopyRcDataResource(IDR_MAIN_CLASS_NAME, name, &length)) {
        return false;
    }
    return std::memchr(name, '\0', length) != nullptr;
}

// Shows an error object's description alone and releases the object.
void reportErrorObject(IErrorInfo* error) {
    BSTR description = nullptr;
    if (SUCCEEDED(error->GetDescription(&description))) {
        LPSTR text = nullptr;
        WideToMultiByteAlloc(description, static_cast<int>(SysStringLen(description)), &text);
        ShowErrorBox(text != nullptr ? text : "");
        CrtFree(text);
        SysFreeString(description);
    }
    error->Release();
}

// The arguments argv[1] onward in UTF-16. The count holds only the strings
// that were converted, the first ones in order; without the array it is 0.
struct ConvertedArguments {
    LPWSTR* array = nullptr;
    int count = 0;
};

ConvertedArguments convertArguments(int argc, char** argv) {
    ConvertedArguments args;
    const int n = argc - 1;
    if (n <= 0) {
        return args;
    }
    args.array = static_cast<LPWSTR*>(CrtMalloc(static_cast<SIZE_T>(n) * sizeof(LPWSTR)));
    if (args.array == nullptr) {
        ShowErrorStringAndCode(IDS_VM_UNSUPPORTED, static_cast<DWORD>(E_OUTOFMEMORY));
        return args;
    }
    while (args.count < n &&
           SUCCEEDED(MultiByteToWideAlloc(argv[args.count + 1], -1, &args.array[args.count]))) {
        ++args.count;
    }
    return args;
}

// Frees the argument strings, the last first, then the array.
void freeArguments(const ConvertedArguments& args) {
    if (args.array == nullptr) {
        return;
    }
    for (int i = args.count - 1; i >= 0; --i) {
        CrtFree(args.array[i]);
    }
    CrtFree(args.array);
}

// Names the class archive to the virtual machine and runs the main class;
// reports what fails and gives the worker's result.
HRESULT selectAndRun(IExecutionEngine* executor, const ExecutionRequest& request) {
    ResourceClassSource source{GetModuleHandleA(nullptr), IDR_CLASS_ARCHIVE};
    HRESULT r = executor->SelectClassSource(CLASS_SOURCE_RESOURCE, &source, sizeof source);
    if (r == S_FALSE) {
        ShowErrorString(IDS_VM_TOO_OLD);
        return r;
    }
    if (r != S_OK) {
        ShowErrorStringAndCode(IDS_INVALID_CLASS_RESOURCE, static_cast<DWORD>(r));
        return r;
    }
    IErrorInfo* error = nullptr;
    r = executor->RunMainClass(&request, &error);
    if (r == EXEC_E_CLASS_NOT_FOUND) {
        ShowErrorString(IDS_CLASS_NOT_FOUND);
        if (error != nullptr) {
            error->Release(); // not shown, but still ours
        }
    } else if (error != nullptr) {
        reportErrorObject(error);
        r = E_FAIL;
    } else if (FAILED(r)) {
        ShowErrorStringAndCode(0, static_cast<DWORD>(r));
    }
    return r;
}

} // namespace

DWORD WINAPI WorkerThreadMain(LPVOID parameter) {
    const auto* record = static_cast<const WorkerStartRecord*>(parameter);

    HRESULT r = CoInitialize(nullptr);
    if (r == S_OK) {
        ExecutionRequest request;
        std::memset(&request, 0, sizeof request);
        request.size = sizeof(ExecutionRequest);

        char name[kMainClassNameCapacity];
        if (!readMainClassName(name)) {
            ShowErrorStringAndCode(IDS_NO_MAIN_CLASS, GetLastError());
            r = E_FAIL;
        } else {
            LPWSTR className = Utf8ToWideAlloc(name);
            request.className = className;
            const ConvertedArguments args = convertArguments(record->argc, record->argv);
            request.args = const_cast<LPCWSTR*>(args.array);
            request.argCount = args.count;
            if (className == nullptr) {
                // Without the name there is nothing to run.
                ShowErrorStringAndCode(IDS_VM_UNSUPPORTED, static_cast<DWORD>(E_OUTOFMEMORY));
                r = E_OUTOFMEMORY;
            } else {
                r = selectAndRun(record->executor, request);
            }
            freeArguments(args);
            CrtFree(className);
        }
        CoUninitialize();
    }
    PostThreadMessageA(record->mainThreadId, WM_QUIT, static_cast<WPARAM>(static_cast<DWORD>(r)),
                       0);
    return static_cast<DWORD>(r);
}
