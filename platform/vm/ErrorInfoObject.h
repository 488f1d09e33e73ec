#pragma once

// An error object that describes a failure inside the virtual machine; made
// with one reference, which the receiver releases.

#include "ComObject.h"

#include <string>

class ErrorInfoObject final : public ComObject<ErrorInfoObject, IErrorInfo, IID_IErrorInfo> {
public:
    static IErrorInfo* create(const std::u16string& description);

    HRESULT GetGUID(GUID* guid) override;
    HRESULT GetSource(BSTR* source) override;
    HRESULT GetDescription(BSTR* description) override;
    HRESULT GetHelpFile(BSTR* helpFile) override;
    HRESULT GetHelpContext(DWORD* helpContext) override;

private:
    friend ComObject;
    explicit ErrorInfoObject(std::u16string description);
    ~ErrorInfoObject() = default;

    std::u16string description_;
};
