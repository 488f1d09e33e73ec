// ravola-launcher-demo: the launcher with a stand-in main class "Ravola"
// that prints its arguments and ends, so a start can be followed end to end.
#include "CrtStartup.h"
#include "HelperProgram.h"
#include "LauncherMain.h"
#include "MainClassRegistry.h"
#include "StandInPlatform.h"
#include "VirtualMachine.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string narrow(const std::u16string& text) {
    std::string out;
    for (const char16_t unit : text) {
        out += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    MainClassRegistry::registerMainClass(u"Ravola", [](const std::vector<std::u16string>& args) {
        std::string line = "Ravola.main:";
        for (const std::u16string& arg : args) {
            line += " [" + narrow(arg) + "]";
        }
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    StandInPlatform::instance().setErrorBoxHelper(HelperProgram::find("ravola-errorbox").string());
    VirtualMachine::install();
    return CrtStartup::run(argc, argv, LauncherMain);
}
