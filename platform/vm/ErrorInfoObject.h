#pragma once

// An error object that describes a failure inside the virtual machine; made
// with one reference, which the receiver releases.

#include "ComBase.h"

#include <atomic>
#include <string>

class ErrorInfoObject final : public IErrorInfo {
public:
    static IErrorInfo* create(const std::u16string& description);

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetGUID(GUID* guid) override;
    HRESULT GetSource(BSTR* source) override;
    HRESULT GetDescription(BSTR* description) override;
    HRESULT GetHelpFile(BSTR* helpFile) override;
    HRESULT GetHelpContext(DWORD* helpContext) override;

private:
    explicit ErrorInfoObject(std::u16string description);
    ~ErrorInfoObject() = default;

    std::atomic<ULONG> references_{1};
    std::u16string description_;
};
