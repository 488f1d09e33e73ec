/*
 * Registers the engine's class object with COM once per process.
 */
#include "VirtualMachine.h"

#include "EngineClassFactory.h"
#include "ExecutionEngineApi.h"
#include "WinApi.h"

#include <mutex>

void VirtualMachine::install() {
    static std::once_flag once;
    std::call_once(once, [] {
        DWORD registration = 0;
        // Multiple-use registration lets every creation of the engine in this process go through
        // the one static factory.
        CoRegisterClassObject(CLSID_ExecutionEngine, &EngineClassFactory::instance(),
                              CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration);
    });
}
