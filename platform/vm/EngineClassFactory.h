#pragma once

// The engine's class object: makes a new engine per CreateInstance. One
// instance lives for the whole process.

#include "ComBase.h"

class EngineClassFactory final : public IClassFactory {
public:
    static EngineClassFactory& instance();

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT LockServer(BOOL lock) override;

private:
    EngineClassFactory() = default;
    ~EngineClassFactory() = default;
};
