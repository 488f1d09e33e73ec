#pragma once

// An error object that describes a failure inside the virtual machine; made
// with one reference, which the receiver releases.

#include "ComObject.h"

#include <string>

class ErrorInfoObject final : public ComObject<ErrorInfoObject, IErrorInfo, IID_IErrorInfo> {
public:
    static IErrorInfo* create(const std::u16string& description);

    HRESULT STDMETHODCALLTYPE GetGUID(GUID* guid) override;
    HRESULT STDMETHODCALLTYPE GetSource(BSTR* source) override;
    HRESULT STDMETHODCALLTYPE GetDescription(BSTR* description) override;
    HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* helpFile) override;
    HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* helpContext) override;

private:
    friend ComObject;
    explicit ErrorInfoObject(std::u16string description);
    ~ErrorInfoObject() = default;

    std::u16string description_;
};
