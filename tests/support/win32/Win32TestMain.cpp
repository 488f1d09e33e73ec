#include "ToolkitBackend.h"
#include "ToolkitSession.h"
#include "Win32ToolkitDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

// The toolkit, the widgets and the windows need the Windows API backend
// installed, as the program's own start installs it (COM on this thread,
// which is the toolkit's), the tests a driver of that backend.
int main(int argc, char** argv) {
    try {
        ToolkitSession::prepare();
        ToolkitSession::open(argv[0], {"ravola-tests", ""});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot start the toolkit: %s\n", e.what());
        return 1;
    }
    Win32ToolkitDriver driver;
    ToolkitDriver::install(&driver);
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    ToolkitDriver::install(nullptr);
    ToolkitSession::close();
    return status;
}
