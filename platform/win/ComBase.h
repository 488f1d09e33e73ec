#pragma once

// COM's identifiers and base interfaces: GUIDs, IUnknown, IClassFactory and
// IErrorInfo, each with its methods in the order of its vtable slots.

#include "WinTypes.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFGUID = const GUID&;

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IClassFactory = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IErrorInfo = {
    0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

// Class contexts for CoGetClassObject.
inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;

struct COSERVERINFO;

// COM methods use the standard calling convention (see WINAPI): every
// interface method and every implementation of one carries it.
#define STDMETHODCALLTYPE

class IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) = 0; // slot 0
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;                                     // slot 1
    virtual ULONG STDMETHODCALLTYPE Release() = 0;                                    // slot 2

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid,
                                                     void** object) = 0; // slot 3
    virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) = 0;         // slot 4

protected:
    ~IClassFactory() = default;
};

class IErrorInfo : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE GetGUID(GUID* guid) = 0;                // slot 3
    virtual HRESULT STDMETHODCALLTYPE GetSource(BSTR* source) = 0;            // slot 4
    virtual HRESULT STDMETHODCALLTYPE GetDescription(BSTR* description) = 0;  // slot 5
    virtual HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* helpFile) = 0;        // slot 6
    virtual HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* helpContext) = 0; // slot 7

protected:
    ~IErrorInfo() = default;
};
