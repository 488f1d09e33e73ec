/*
 * The process-wide class object of the engine. Each CreateInstance makes a fresh engine, hands out
 * the interface asked for, and drops the reference the engine was created with.
 */
#include "EngineClassFactory.h"

#include "ExecutionEngine.h"

EngineClassFactory& EngineClassFactory::instance() {
    // A function-local static, constructed once on the first call, so every caller shares this one
    // factory.
    static EngineClassFactory factory;
    return factory;
}

HRESULT STDMETHODCALLTYPE EngineClassFactory::CreateInstance(IUnknown* outer, REFIID riid,
                                                             void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    ExecutionEngine* engine = ExecutionEngine::create();
    const HRESULT hr = engine->QueryInterface(riid, object);
    // After this release the caller's reference is the only one left. If QueryInterface failed,
    // this release deletes the engine.
    engine->Release();
    return hr;
}

HRESULT STDMETHODCALLTYPE EngineClassFactory::LockServer(BOOL lock) {
    (void)lock;
    return S_OK;
}
