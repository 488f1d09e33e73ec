#pragma once

// The engine's class object: makes a new engine per CreateInstance. One
// instance lives for the whole process.

#include "ComObject.h"

class EngineClassFactory final
    : public ComObject<EngineClassFactory, IClassFactory, IID_IClassFactory, ComLifetime::process> {
public:
    static EngineClassFactory& instance();

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    EngineClassFactory() = default;
    ~EngineClassFactory() = default;
};
