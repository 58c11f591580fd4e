// The game's entry point: parses the command line, builds the engine world and the game's
// scenes, and runs the frame loop until the game quits or the time is up.

#include "app/CommandLine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/startup/GameScenes.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseCommandLine(args);
    if (parsed.help) {
        std::fputs(App::Usage(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "lexora: %s\n%s", parsed.error.c_str(), App::Usage());
        return 2;
    }
    const App::Options& options = *parsed.options;

    std::unique_ptr<Engine::Clock> clock;
    if (options.headless) clock = std::make_unique<Engine::VirtualClock>();
    else clock = std::make_unique<Engine::RealClock>();
    Engine::World world(std::move(clock));

    Game::RegisterScenes();
    world.LoadScene(Game::kStartupSceneIndex);

    const double limit = options.seconds.value_or(-1);
    while (!Engine::Application::IsQuitRequested()) {
        if (limit >= 0 && world.GetClock().Now() >= limit - 1e-9) break;
        world.Step();
    }
    world.SendApplicationQuit();
    return 0;
}
