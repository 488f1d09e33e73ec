/*
 * A counted IErrorInfo that carries one description. Each string getter allocates a new BSTR for
 * the caller. The source is fixed text, the GUID is value-initialized, the help file is null and
 * the help context is 0.
 */
#include "ErrorInfoObject.h"

#include "WideText.h"
#include "WinApi.h"

IErrorInfo* ErrorInfoObject::create(const std::u16string& description) {
    // The object starts with one reference, which passes to the caller.
    return new ErrorInfoObject(description);
}

ErrorInfoObject::ErrorInfoObject(std::u16string description)
    : description_(std::move(description)) {}

HRESULT STDMETHODCALLTYPE ErrorInfoObject::GetGUID(GUID* guid) {
    if (guid == nullptr) {
        return E_POINTER;
    }
    *guid = GUID{};
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ErrorInfoObject::GetSource(BSTR* source) {
    if (source == nullptr) {
        return E_POINTER;
    }
    // The BSTR is built from an explicit length. A null result from SysAllocStringLen is reported
    // as out of memory.
    const std::basic_string<WCHAR> text = toWide<WCHAR>(u"virtual machine");
    *source = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *source != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE ErrorInfoObject::GetDescription(BSTR* description) {
    if (description == nullptr) {
        return E_POINTER;
    }
    const std::basic_string<WCHAR> text = toWide<WCHAR>(description_);
    *description = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *description != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE ErrorInfoObject::GetHelpFile(BSTR* helpFile) {
    if (helpFile == nullptr) {
        return E_POINTER;
    }
    *helpFile = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ErrorInfoObject::GetHelpContext(DWORD* helpContext) {
    if (helpContext == nullptr) {
        return E_POINTER;
    }
    *helpContext = 0;
    return S_OK;
}
