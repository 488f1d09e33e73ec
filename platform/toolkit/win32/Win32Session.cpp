#include "ToolkitSession.h"

#include "InstalledBackend.h"
#include "Win32Backend.h"

#include "WindowsHeaders.h"
#include <objbase.h>

#include <memory>
#include <stdexcept>

namespace {

struct Opened {
    bool comReady = false;
    std::unique_ptr<InstalledBackend> backend;
};

Opened& opened() {
    static Opened state;
    return state;
}

} // namespace

void ToolkitSession::prepare() {}

// Windows keeps the clipboard's text after the program ends: no keeper.
void ToolkitSession::open(char* /*programName*/, const Identity& /*identity*/,
                          const std::filesystem::path& /*clipboardKeeper*/) {
    Opened& state = opened();
    // Pictures (WIC) and the accessible objects (MSAA) are COM objects of
    // this thread, the toolkit's.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(com) && com != RPC_E_CHANGED_MODE) {
        throw std::runtime_error("cannot start COM on the toolkit's thread");
    }
    state.comReady = SUCCEEDED(com);
    state.backend = std::make_unique<InstalledBackend>(
        std::make_unique<Win32Backend>(GetModuleHandleW(nullptr)));
}

int ToolkitSession::run() {
    MSG message;
    BOOL got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return got == 0 ? static_cast<int>(message.wParam) : 1;
}

void ToolkitSession::close() {
    Opened& state = opened();
    state.backend.reset();
    if (state.comReady) {
        CoUninitialize();
        state.comReady = false;
    }
}
