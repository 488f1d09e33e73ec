#include "BuildConfig.h"
#include "FdReadBuffer.h"
#include "FdWriteBuffer.h"
#include "RenderCommand.h"
#include "SettingsFolder.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The settings file of the window that this copy belongs to: the user's
// ravola.ini for an installed copy, ./ravola.ini for a build-tree copy.
RenderCommand::Setup setup() {
    return RenderCommand::Setup::in(
        BuildConfig::VERSION,
        SettingsFolder::locate(SettingsFolder::runningExecutable(), BuildConfig::BIN_TO_DATA,
                               std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    FdWriteBuffer outBuffer(1);
    FdWriteBuffer errBuffer(2, 4096);
    FdReadBuffer inBuffer(0, {&outBuffer, &errBuffer});
    return RenderCommand::runOn(args, inBuffer, outBuffer, errBuffer, setup());
}
