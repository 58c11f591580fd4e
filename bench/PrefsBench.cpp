// The preferences store: 10,000 writes and one save (goal: under 20 ms in all).

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWrites = 10'000;

struct BenchWorld {
    fs::path dir = fs::temp_directory_path() / fmt::format("lexora-prefs-bench-{}", getpid());
    Engine::World world;
    std::vector<std::string> keys;

    BenchWorld() {
        fs::remove_all(dir);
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
