#include "CrtStartup.h"

#include "StandInPlatform.h"
#include "WinApi.h"

int CrtStartup::run(int argc, char** argv, Entry entry) {
    StandInPlatform::instance().setArguments(argc, argv);
    // For argv {"my app", "-x"} the line is the quoted "my app" followed by -x, and the tail is
    // "-x". The string lives until the entry returns, so the pointer passed to the entry stays
    // valid.
    std::string tail = commandTail(commandLine(argc, argv));
    STARTUPINFOA info{};
    GetStartupInfoA(&info);
    const int show = (info.dwFlags & STARTF_USESHOWWINDOW) != 0 ? info.wShowWindow : SW_SHOWDEFAULT;
    return entry(GetModuleHandleA(nullptr), nullptr, tail.data(), show);
}

std::string CrtStartup::commandLine(int argc, char** argv) {
    std::string line;
    for (int i = 0; i < argc; ++i) {
        const std::string word = argv[i];
        if (i > 0) {
            line += ' ';
        }
        if (word.empty() || word.find_first_of(" \t") != std::string::npos) {
            line += '"' + word + '"';
        } else {
            line += word;
        }
    }
    return line;
}

std::string CrtStartup::commandTail(const std::string& commandLine) {
    std::size_t at = 0;
    const auto blankOrBelow = [&](std::size_t i) {
        return static_cast<unsigned char>(commandLine[i]) <= ' ';
    };
    if (at < commandLine.size() && commandLine[at] == '"') {
        ++at;
        while (at < commandLine.size() && commandLine[at] != '"') {
            ++at;
        }
        if (at < commandLine.size()) {
            ++at;
        }
    } else {
        while (at < commandLine.size() && !blankOrBelow(at)) {
            ++at;
        }
    }
    while (at < commandLine.size() && commandLine[at] != '\0' && blankOrBelow(at)) {
        ++at;
    }
    return commandLine.substr(at);
}
