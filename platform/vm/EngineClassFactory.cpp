#include "EngineClassFactory.h"

#include "ExecutionEngine.h"

EngineClassFactory& EngineClassFactory::instance() {
    static EngineClassFactory factory;
    return factory;
}

HRESULT EngineClassFactory::QueryInterface(REFIID riid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The class object lives as long as the process; its count is only nominal.
ULONG EngineClassFactory::AddRef() {
    return 2;
}

ULONG EngineClassFactory::Release() {
    return 1;
}

HRESULT EngineClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    ExecutionEngine* engine = ExecutionEngine::create();
    const HRESULT hr = engine->QueryInterface(riid, object);
    engine->Release();
    return hr;
}

HRESULT EngineClassFactory::LockServer(BOOL lock) {
    (void)lock;
    return S_OK;
}
