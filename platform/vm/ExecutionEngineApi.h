#pragma once

// What a host program needs to talk to the virtual machine: the engine's
// class id, its execution interface and the records passed to it.

#include "ComBase.h"
#include "WinTypes.h"

inline constexpr CLSID CLSID_ExecutionEngine = {
    0x3EFB1800, 0xC2A1, 0x11CF, {0x96, 0x0C, 0x00, 0x80, 0xC7, 0xC2, 0xBA, 0x87}};
inline constexpr IID IID_IExecutionEngine = {
    0xD7658820, 0x01DD, 0x11D0, {0x97, 0x46, 0x00, 0xAA, 0x00, 0x34, 0x2B, 0xD8}};

// What RunMainClass runs: the class by name and its arguments. `size` holds
// sizeof(ExecutionRequest) (28 bytes where pointers are 32 bits wide).
struct ExecutionRequest {
    DWORD size;
    DWORD reserved0;
    LPCWSTR className;
    LPCWSTR* args;
    LONG argCount;
    DWORD reserved1;
    DWORD reserved2;
};
static_assert(sizeof(void*) != 4 || sizeof(ExecutionRequest) == 28);

// Kinds of class source for SelectClassSource.
inline constexpr DWORD CLASS_SOURCE_RESOURCE = 1;

// Kind CLASS_SOURCE_RESOURCE: an RCDATA resource of a module holding a class
// archive (8 bytes where pointers are 32 bits wide).
struct ResourceClassSource {
    HMODULE module;
    DWORD resourceId;
};
static_assert(sizeof(void*) != 4 || sizeof(ResourceClassSource) == 8);

// The "class not found" result of RunMainClass.
inline constexpr HRESULT EXEC_E_CLASS_NOT_FOUND = static_cast<HRESULT>(0x80070002u);

class IExecutionEngine : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // slot 3
    // Runs the named class's entry with the request's arguments and returns
    // when the application has ended. *error is always written: null, or an
    // object that describes a failure.
    virtual HRESULT STDMETHODCALLTYPE RunMainClass(const ExecutionRequest* request,
                                                   IErrorInfo** error) = 0; // slot 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                      // slot 5
    // Where classes come from: 0 accepted, 1 this kind is not offered, a
    // failure code when the source cannot be used.
    virtual HRESULT STDMETHODCALLTYPE SelectClassSource(DWORD kind, const void* source,
                                                        DWORD size) = 0; // slot 6

protected:
    ~IExecutionEngine() = default;
};
