#include "ToolkitBackend.h"
#include "ToolkitSession.h"
#include "Win32ToolkitDriver.h"

#include "WindowsHeaders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

namespace {

// Each test starts with the pointer in the screen's far corner, clear of
// the windows that the tests make: a window that shows up under the
// pointer gets the pointer's messages at once, which no test asked for.
class PointerAside final : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        ToolkitDriver::current().settle();
    }
};

} // namespace

// The toolkit, the widgets and the windows need the Windows API backend
// installed, as the program's own start installs it (COM on this thread,
// which is the toolkit's), the tests a driver of that backend.
int main(int argc, char** argv) {
    try {
        ToolkitSession::prepare();
        ToolkitSession::open(argv[0], {"ravola-tests", ""}, {});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot start the toolkit: %s\n", e.what());
        return 1;
    }
    Win32ToolkitDriver driver;
    ToolkitDriver::install(&driver);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new PointerAside);
    const int status = RUN_ALL_TESTS();
    ToolkitDriver::install(nullptr);
    ToolkitSession::close();
    return status;
}
