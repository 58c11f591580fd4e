// Building a random-path level: the line a level number hashes to, the seeded word choice and
// the crossword layout, for 1,000 consecutive level numbers of a 2,000-line random list.
// Goal: a median under 100 microseconds per level. The list is the English random regular
// list of assets/ (the supply tests' fixture when none is shipped), repeated up to 2,000
// lines. With LEXORA_BENCH_WORDSETS=path the word sets it lays out are written there as JSON,
// for the peer comparison of bench/crossword-peer/run.sh.

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "game/puzzle/layout/PuzzleGenerator.h"
#include "game/puzzle/supply/PuzzleWordsProviderBase.h"
#include "game/puzzle/supply/RandomWordChoice.h"
#include "game/puzzle/supply/ReadyPuzzles.h"
#include "game/puzzle/supply/WordLines.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {

constexpr int32_t kLines = 2000;
constexpr int32_t kLevels = 1000;
constexpr int32_t kFirstLevel = 2341;  // the first English level past the ready-made ones

// The shipped languages, each with its own random regular list.
constexpr const char* kLanguages[] = {"af", "az", "bg", "cs", "da", "de", "el", "en", "es", "fi",
                                      "fr", "hr", "hu", "id", "it", "ja", "kk", "lt", "nl", "no",
                                      "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sv", "tr", "uk"};

std::vector<std::u16string> RandomList(const std::string& language) {
    std::optional<std::string> text = Engine::Resources::LoadText(language + "/RandomRegularLevelWords");
    if (!text && language == "en") {
        std::ifstream in(std::string(LEXORA_SOURCE_ASSETS) + "/../tests/game/puzzle/supply/fixtures/en/RandomRegularLevelWords.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    if (!text) return {};
    std::vector<std::u16string> lines = WordLines::Split(*text);
    if (lines.empty()) return lines;
    std::vector<std::u16string> list;
    for (int32_t i = 0; i < kLines; ++i) list.push_back(lines[static_cast<size_t>(i) % lines.size()]);
    return list;
}

const std::vector<std::u16string>& List(const std::string& language = "en") {
    static std::map<std::string, std::vector<std::u16string>> lists;
    auto it = lists.find(language);
    if (it == lists.end()) it = lists.emplace(language, RandomList(language)).first;
    return it->second;
}

PuzzleWordsData LevelData(int32_t level, const std::string& language = "en") {
    const std::vector<std::u16string>& list = List(language);
    const int32_t index = PuzzleWordsProviderBase::FindProperIndexByLevel(level, static_cast<int32_t>(list.size()));
    WordLines::Line line = WordLines::At(list, index);
    return PuzzleWordsData{level, line.plate, RandomWordChoice::Choose(line.words, level, false, language)};
}

void WriteWordSets(const char* path) {
    nlohmann::json sets = nlohmann::json::array();
    for (int32_t level = kFirstLevel; level < kFirstLevel + kLevels; ++level) {
        nlohmann::json words = nlohmann::json::array();
        for (const auto& w : LevelData(level).words) words.push_back(Engine::Strings::ToUtf8(w));
        sets.push_back(std::move(words));
    }
    std::ofstream(path) << sets.dump() << "\n";
}

// One iteration builds one level; the levels cycle through the 1,000 numbers. The median of
// the per-level times is reported beside Google Benchmark's mean.
void RandomPathLevel(benchmark::State& state, const std::string& language) {
    Engine::Log::SetConsoleEnabled(false);
    if (List(language).empty()) {
        state.SkipWithError("no random word list");
        return;
    }
    PuzzleGenerator generator;
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(kLevels));
    int32_t offset = 0;
    size_t failures = 0;
    for (auto _ : state) {
        const int32_t level = kFirstLevel + offset;
        offset = (offset + 1) % kLevels;
        const auto start = std::chrono::steady_clock::now();
        try {
            benchmark::DoNotOptimize(generator.GetPuzzle(LevelData(level, language)));
        } catch (const std::exception&) {
            ++failures;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    state.counters["failed"] = static_cast<double>(failures);
}
// In every shipped language: BM_RandomPathLevel/<language>.
[[maybe_unused]] const bool kPerLanguage = [] {
    for (const char* language : kLanguages) {
        benchmark::RegisterBenchmark(fmt::format("BM_RandomPathLevel/{}", language).c_str(),
                                     [language](benchmark::State& state) { RandomPathLevel(state, language); })
            ->Iterations(kLevels)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

// The parts on their own: the line pick and the word choice without the layout.
void BM_LinePickAndWordChoice(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    int32_t offset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelData(kFirstLevel + offset));
        offset = (offset + 1) % kLevels;
    }
}
BENCHMARK(BM_LinePickAndWordChoice)->Iterations(kLevels)->Unit(benchmark::kMicrosecond);

// A ready-made level the first time it is asked for, as the level start does at launch: the
// shipped English pack of 2,340 puzzles, read from the resources afresh each iteration.
void BM_ReadyPuzzleFirstLoad(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    int32_t level = 1;
    for (auto _ : state) {
        ReadyPuzzles::Clear();
        std::shared_ptr<const Puzzle> puzzle =
            ReadyPuzzles::Load(fmt::format(ReadyPuzzles::kRegularPathFormat, "en", level));
        if (!puzzle) {
            state.SkipWithError("no shipped English ready-made puzzle");
            return;
        }
        benchmark::DoNotOptimize(puzzle.get());
        level = level % 2340 + 1;
    }
}
BENCHMARK(BM_ReadyPuzzleFirstLoad)->Unit(benchmark::kMicrosecond);

// Writes the word sets once before the benchmarks run, when asked to.
const bool kWroteWordSets = [] {
    if (const char* path = std::getenv("LEXORA_BENCH_WORDSETS"); path && *path) {
        Engine::Log::SetConsoleEnabled(false);
        WriteWordSets(path);
    }
    return true;
}();

}  // namespace
