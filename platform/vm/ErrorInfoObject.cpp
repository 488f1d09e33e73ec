#include "ErrorInfoObject.h"

#include "WinApi.h"

IErrorInfo* ErrorInfoObject::create(const std::u16string& description) {
    return new ErrorInfoObject(description);
}

ErrorInfoObject::ErrorInfoObject(std::u16string description)
    : description_(std::move(description)) {}

HRESULT ErrorInfoObject::GetGUID(GUID* guid) {
    if (guid == nullptr) {
        return E_POINTER;
    }
    *guid = GUID{};
    return S_OK;
}

HRESULT ErrorInfoObject::GetSource(BSTR* source) {
    if (source == nullptr) {
        return E_POINTER;
    }
    static constexpr char16_t kSource[] = u"Ravola virtual machine";
    *source =
        SysAllocStringLen(kSource, static_cast<UINT>(std::char_traits<char16_t>::length(kSource)));
    return *source != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ErrorInfoObject::GetDescription(BSTR* description) {
    if (description == nullptr) {
        return E_POINTER;
    }
    *description = SysAllocStringLen(description_.data(), static_cast<UINT>(description_.size()));
    return *description != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ErrorInfoObject::GetHelpFile(BSTR* helpFile) {
    if (helpFile == nullptr) {
        return E_POINTER;
    }
    *helpFile = nullptr;
    return S_OK;
}

HRESULT ErrorInfoObject::GetHelpContext(DWORD* helpContext) {
    if (helpContext == nullptr) {
        return E_POINTER;
    }
    *helpContext = 0;
    return S_OK;
}
