#include "FdReadBuffer.h"
#include "FdWriteBuffer.h"
#include "RenderCommand.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    FdWriteBuffer outBuffer(1);
    FdWriteBuffer errBuffer(2, 4096);
    FdReadBuffer inBuffer(0, {&outBuffer, &errBuffer});
    std::istream in(&inBuffer);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    const int status = RenderCommand::run(args, in, out, err, RAVOLA_VERSION);
    try {
        errBuffer.pubsync();
    } catch (...) {
        // Nowhere left to report it; the status already tells.
    }
    return status;
}
