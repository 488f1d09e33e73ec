// The virtual machine as an in-process COM server: COM loads this DLL for
// the engine class id and asks DllGetClassObject for the engine's class
// object. The DLL carries a demo main class "Ravola" that prints its
// arguments on standard output, one line in UTF-8, and ends.
#include "EngineClassFactory.h"
#include "ExecutionEngineApi.h"
#include "MainClassRegistry.h"
#include "Utf8.h"
#include "WinApi.h"

#include <mutex>
#include <string>
#include <vector>

namespace {

void printLine(const std::string& line) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
}

void registerDemoMainClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        MainClassRegistry::registerMainClass(
            u"Ravola", [](const std::vector<std::u16string>& args) {
                std::string line = "Ravola.main:";
                for (const std::u16string& arg : args) {
                    line += " [" + Utf8::encode(arg) + "]";
                }
                printLine(line + "\n");
            });
    });
}

} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (!IsEqualCLSID(clsid, CLSID_ExecutionEngine)) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    registerDemoMainClass();
    return EngineClassFactory::instance().QueryInterface(riid, object);
}

// The class object lives as long as the process, so the DLL stays loaded.
STDAPI DllCanUnloadNow() {
    return S_FALSE;
}
