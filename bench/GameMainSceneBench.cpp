// Building the main scene, headless, as the start-up scene hands over to it: the frame in which
// the scene is built (every manager it shows at once made, woken and enabled, and their Start
// calls) and the next two (the screens hidden until opened made, and theirs), on the main
// thread (goal: under 3 ms). Work the managers hand to worker threads, such as reading the
// word-validity list, is not counted; waiting for it would be. The time of an iteration is the
// wall time of those three frames; `cpu_ms` is the main thread's CPU time in them, `build_ms`,
// `start_ms` and `third_ms` the three frames apart. The first iteration of the process is
// also reported alone (`cold_build_ms`, `cold_start_ms`, `cold_third_ms`, `cold_cpu_ms`): it
// pays for what is done once per run (libraries starting, culture data, the saved state's first
// open), as a player's start does, and is left out of the others.
//
// Two saved states: a returning English player past level 7 (the start leads to the home
// screen) and a new English player (it opens level 1). Network services point at closed
// loopback ports and the saved state lives in a scratch folder.
// LEXORA_BENCH_MANAGERS=1 prints the slowest managers of the build.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Screen.h"
#include "game/composition/GameScenes.h"
#include "game/composition/StartupWarmUp.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "platform/consent/ConsentService.h"
#include "bench/support/Sandbox.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct FrameTimes {
    double wall = 0, cpu = 0;
};

// With LEXORA_BENCH_PERF_CTL=<control fifo>,<ack fifo>, `perf record -D -1 --control
// fifo:<control fifo>,<ack fifo>` samples only the measured frames.
class PerfControl {
public:
    PerfControl() {
        const char* spec = std::getenv("LEXORA_BENCH_PERF_CTL");
        if (!spec) return;
        const std::string s = spec;
        const auto comma = s.find(',');
        if (comma == std::string::npos) return;
        control_ = std::fopen(s.substr(0, comma).c_str(), "w");
        ack_ = std::fopen(s.substr(comma + 1).c_str(), "r");
    }
    void Send(const char* command) {
        if (!control_ || !ack_) return;
        std::fprintf(control_, "%s\n", command);
        std::fflush(control_);
        char reply[16];
        if (!std::fgets(reply, sizeof reply, ack_)) control_ = nullptr;
    }

private:
    std::FILE* control_ = nullptr;
    std::FILE* ack_ = nullptr;
};

PerfControl& Perf() {
    static PerfControl perf;
    return perf;
}

FrameTimes TimedStep(Engine::World& world, bool sampled = true) {
    if (sampled) Perf().Send("enable");
    const double wall = WallSeconds(), cpu = ThreadCpuSeconds();
    world.Step();
    const FrameTimes times{WallSeconds() - wall, ThreadCpuSeconds() - cpu};
    if (sampled) Perf().Send("disable");
    return times;
}

// With LEXORA_BENCH_MANAGERS set, the main scene is built by a copy of its builder that times
// each manager, and the slowest are printed after the run (main-thread wall time, summed over
// the iterations).
std::map<std::string, double>& ManagerTimes() {
    static std::map<std::string, double> times;
    return times;
}

void MakeTimedManager(const Game::ManagerEntry& entry) {
    const double began = WallSeconds();
    entry.add(Engine::GameObject::Create(entry.objectName));
    ManagerTimes()[entry.objectName] += WallSeconds() - began;
}

void BuildTimedMainScene(Engine::Scene&) { Game::BuildMainSceneWith(&MakeTimedManager); }

void PrintSlowestManagers(int64_t iterations) {
    std::vector<std::pair<double, std::string>> slowest;
    double total = 0;
    for (const auto& [name, seconds] : ManagerTimes()) {
        slowest.emplace_back(seconds, name);
        total += seconds;
    }
    std::fprintf(stderr, "  %-40s %.3f ms\n", "all managers", total / static_cast<double>(iterations) * 1e3);
    std::sort(slowest.rbegin(), slowest.rend());
    if (slowest.size() > 12) slowest.resize(12);
    for (const auto& [seconds, name] : slowest)
        std::fprintf(stderr, "  %-40s %.3f ms\n", name.c_str(), seconds / static_cast<double>(iterations) * 1e3);
    ManagerTimes().clear();
}

void BM_BuildMainScene(benchmark::State& state) {
    static Bench::Sandbox sandbox("lexora-main-scene-bench-");
    Engine::Log::SetConsoleEnabled(false);
    const int completed = static_cast<int>(state.range(0));
    const bool timeManagers = std::getenv("LEXORA_BENCH_MANAGERS") != nullptr;
    double buildTotal = 0, startTotal = 0, thirdTotal = 0, cpuTotal = 0;
    // The process's first build, before any warm one: measured once per run, whichever
    // benchmark comes first, and reported by every run of that benchmark (Google Benchmark
    // keeps only the counters of its last run).
    static bool coldDone = false;
    static int coldCompleted = -1;
    static FrameTimes coldBuild, coldStart, coldThird;
    int64_t warm = 0;
    for (auto _ : state) {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
        Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, completed);
        Engine::PlayerPrefs::Save();
        Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
        auto world = std::make_unique<Engine::World>();
        Engine::Screen::SetSize(1080, 1920);
        Game::RegisterScenes();
        if (timeManagers) Engine::SceneManager::Register(Game::kMainSceneIndex, "Main", &BuildTimedMainScene);
        world->LoadScene(Game::kStartupSceneIndex);
        // The start-up scene's frames, up to the one that builds the main scene.
        FrameTimes build, start, third;
        bool built = false;
        for (int frame = 0; frame < 600 && !built; ++frame) {
            build = TimedStep(*world, frame > 0 && world->SceneLoadPending());
            // The splash shows for a second on a player's screen, long enough for the library
            // start-ups it hands to a thread of their own; the benchmark's frames take no time.
            for (int wait = 0; frame == 0 && wait < 1000 && !Game::WarmUpFinished(); ++wait) usleep(1000);
            built = world->ActiveScene().Name() == "Main";
        }
        if (!built) {
            state.SkipWithError("the start-up scene never handed over to the main scene");
            break;
        }
        // The next two frames make the screens a player only reaches from another.
        start = TimedStep(*world);
        third = TimedStep(*world);
        state.SetIterationTime(build.wall + start.wall + third.wall);
        if (!coldDone) {
            coldDone = true;
            coldCompleted = completed;
            coldBuild = build;
            coldStart = start;
            coldThird = third;
        } else {
            ++warm;
            buildTotal += build.wall;
            startTotal += start.wall;
            thirdTotal += third.wall;
            cpuTotal += build.cpu + start.cpu + third.cpu;
        }
        world.reset();
    }
    if (coldCompleted == completed) {
        state.counters["cold_build_ms"] = coldBuild.wall * 1e3;
        state.counters["cold_start_ms"] = coldStart.wall * 1e3;
        state.counters["cold_third_ms"] = coldThird.wall * 1e3;
        state.counters["cold_cpu_ms"] = (coldBuild.cpu + coldStart.cpu + coldThird.cpu) * 1e3;
    }
    if (warm > 0) {
        const double n = static_cast<double>(warm);
        state.counters["build_ms"] = buildTotal / n * 1e3;
        state.counters["start_ms"] = startTotal / n * 1e3;
        state.counters["third_ms"] = thirdTotal / n * 1e3;
        state.counters["cpu_ms"] = cpuTotal / n * 1e3;
    }
    if (timeManagers) PrintSlowestManagers(state.iterations());
    Engine::PlayerPrefs::DeleteAll();
}
BENCHMARK(BM_BuildMainScene)->ArgName("completed")->Arg(7)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
