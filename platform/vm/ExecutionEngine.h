#pragma once

// The virtual machine's engine: takes its classes from an archive in a
// module's RCDATA resource and runs a main class through the entry that the
// application registered under the class's name (MainClassRegistry).

#include "ClassArchive.h"
#include "ComObject.h"
#include "ExecutionEngineApi.h"

#include <mutex>
#include <optional>

class ExecutionEngine final
    : public ComObject<ExecutionEngine, IExecutionEngine, IID_IExecutionEngine> {
public:
    // A new engine with one reference.
    static ExecutionEngine* create();

    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE RunMainClass(const ExecutionRequest* request,
                                           IErrorInfo** error) override;
    HRESULT STDMETHODCALLTYPE Reserved5() override;
    HRESULT STDMETHODCALLTYPE SelectClassSource(DWORD kind, const void* source,
                                                DWORD size) override;

    // The result for an archive that cannot be used.
    static constexpr HRESULT kInvalidArchive = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);

private:
    friend ComObject;
    ExecutionEngine() = default;
    ~ExecutionEngine() = default;

    std::mutex mutex_;
    std::optional<ClassArchive> archive_;
};
