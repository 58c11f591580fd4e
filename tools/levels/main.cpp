// scripts/levels: level work from the command line (see LevelsTool.h).

#include "engine/core/Log.h"
#include "tools/levels/LevelsTool.h"

#include <iostream>

int main(int argc, char** argv) {
    // The supply logs its steps (the hash logs four lines per level); the tool prints only
    // its answer.
    Engine::Log::SetConsoleEnabled(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    return LevelsTool::Run(args, std::cout, std::cerr);
}
