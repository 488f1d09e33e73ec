// ravola-render.exe: the command-line renderer on Windows. The same options,
// the same output bytes as on Linux; only the ends differ: UTF-16 arguments,
// the standard handles (binary: nothing added to LF) and where the settings
// file is.
#include "BuildConfig.h"
#include "HandleReadBuffer.h"
#include "HandleWriteBuffer.h"
#include "RenderCommand.h"
#include "WideArguments.h"
#include "WindowsPlaces.h"
#include "WindowsSettingsFolder.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The window's settings, found as ravola.exe finds them
// (WindowsSettingsFolder): beside this executable in an unpacked copy, in
// %APPDATA%\Ravola in an installed one (read only: the window makes that
// folder), the working directory's when this executable's path is unknown.
RenderCommand::Setup setup() {
    return RenderCommand::Setup::in(
        BuildConfig::VERSION,
        WindowsSettingsFolder::locate(WindowsPlaces::executable(), WindowsPlaces::appData()));
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::string> args = WideArguments::utf8(argc, argv);
    // The C runtime's descriptors binary as well, so that nothing written
    // through them (a runtime's own last words) gains a CR either.
    for (const int fd : {0, 1, 2}) {
        _setmode(fd, _O_BINARY);
    }
    HandleWriteBuffer outBuffer(::GetStdHandle(STD_OUTPUT_HANDLE));
    HandleWriteBuffer errBuffer(::GetStdHandle(STD_ERROR_HANDLE), 4096);
    HandleReadBuffer inBuffer(::GetStdHandle(STD_INPUT_HANDLE), {&outBuffer, &errBuffer});
    return RenderCommand::runOn(args, inBuffer, outBuffer, errBuffer, setup());
}
