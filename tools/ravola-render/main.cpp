#include "RenderCommand.h"

#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.size() == 1 && args.front() == "--version") {
        std::cout << "ravola-render " RAVOLA_VERSION "\n" << std::flush;
        return std::cout ? 0 : 1;
    }
    return RenderCommand::run(args, std::cin, std::cout, std::cerr);
}
