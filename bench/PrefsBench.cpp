// The preferences store: 10,000 writes and one save (goal: under 20 ms in all). The save is
// measured up to the disk: the store syncs its log at every save, and the scratch folder is made
// in the working folder (the build tree), not in a temporary folder that may live in memory;
// LEXORA_BENCH_DIR names another. The label says whether the folder is on a memory file system.

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWrites = 10'000;

fs::path ScratchRoot() {
    if (const char* dir = std::getenv("LEXORA_BENCH_DIR"); dir && *dir) return dir;
    return fs::current_path();
}

// "disk", or "memory" when the folder is on tmpfs or ramfs (a save there never reaches a disk).
std::string Medium(const fs::path& dir) {
    struct statfs info {};
    if (statfs(dir.c_str(), &info) != 0) return "unknown";
    constexpr long kTmpfs = 0x01021994, kRamfs = static_cast<long>(0x858458f6);
    return (info.f_type == kTmpfs || info.f_type == kRamfs) ? "memory" : "disk";
}

struct BenchWorld {
    fs::path dir = ScratchRoot() / fmt::format("lexora-prefs-bench-{}", getpid());
    Engine::World world;
    std::vector<std::string> keys;

    BenchWorld() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        world.App().persistentDataPath = dir.string();
        for (int i = 0; i < kWrites; ++i) keys.push_back(fmt::format("Bench_Key_{}_{}", i % 3, i));
    }
    ~BenchWorld() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Writes of three kinds to keys the store does not hold yet, then the save.
void BM_PrefsTenThousandNewKeysAndSave(benchmark::State& state) {
    BenchWorld bench;
    state.SetLabel(Medium(bench.dir));
    for (auto _ : state) {
        state.PauseTiming();
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
        state.ResumeTiming();
        for (int i = 0; i < kWrites; ++i) {
            const std::string& key = bench.keys[static_cast<size_t>(i)];
            switch (i % 3) {
                case 0: Engine::PlayerPrefs::SetInt(key, i); break;
                case 1: Engine::PlayerPrefs::SetFloat(key, static_cast<float>(i) * 0.5f); break;
                default: Engine::PlayerPrefs::SetString(key, "a short stored value"); break;
            }
        }
        Engine::PlayerPrefs::Save();
    }
}
BENCHMARK(BM_PrefsTenThousandNewKeysAndSave)->Unit(benchmark::kMillisecond);

// The same keys rewritten with new values, then the save.
void BM_PrefsTenThousandUpdatesAndSave(benchmark::State& state) {
    BenchWorld bench;
    state.SetLabel(Medium(bench.dir));
    for (const std::string& key : bench.keys) Engine::PlayerPrefs::SetInt(key, 0);
    Engine::PlayerPrefs::Save();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const std::string& key : bench.keys) Engine::PlayerPrefs::SetInt(key, round);
        Engine::PlayerPrefs::Save();
    }
}
BENCHMARK(BM_PrefsTenThousandUpdatesAndSave)->Unit(benchmark::kMillisecond);

}  // namespace
