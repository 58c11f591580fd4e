#include "game/puzzle/supply/ReadyPuzzles.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/WorldLocal.h"
#include "game/puzzle/model/PuzzleGrid.h"
#include "game/puzzle/model/PuzzleJson.h"
#include "game/puzzle/supply/PuzzlePack.h"

#include <fmt/format.h>

#include <map>
#include <mutex>
#include <string>

namespace ReadyPuzzles {
namespace {

using PuzzleMap = std::map<std::string, std::shared_ptr<const Puzzle>, std::less<>>;

struct Cache {
    std::mutex mutex;
    PuzzleMap byPath;                                   // loose files and pack entries alike
    std::map<std::string, PuzzleMap, std::less<>> packs;  // by pack folder
};

// One cache per run of the engine, so each test world starts clean.
Engine::WorldLocal<Cache> s_cache;

const PuzzleMap& PackOf(Cache& cache, std::string_view folder) {
    if (auto it = cache.packs.find(folder); it != cache.packs.end()) return it->second;
    PuzzleMap& pack = cache.packs[std::string(folder)];
    const std::string packPath = std::string(folder) + PuzzlePack::kPackSuffix;
    if (auto text = Engine::Resources::LoadText(packPath)) {
        PuzzlePack::Contents contents = PuzzlePack::Parse(*text);
        for (const std::string& problem : contents.problems) {
            Engine::Log::ErrorF("Ready-made puzzle pack {} {}", packPath, problem);
        }
        for (auto& [name, puzzle] : contents.puzzles) pack.emplace(name, std::make_shared<const Puzzle>(std::move(puzzle)));
    }
    return pack;
}

std::shared_ptr<const Puzzle> Find(Cache& cache, std::string_view path) {
    if (auto text = Engine::Resources::LoadText(path)) {
        std::string error;
        std::optional<Puzzle> puzzle = PuzzleJson::FromText(*text, &error);
        if (puzzle && error.empty()) error = PuzzleGrid::Problem(*puzzle);
        if (!error.empty()) {
            Engine::Log::ErrorF("The ready-made puzzle {} cannot be read: {}", path, error);
            return nullptr;
        }
        return std::make_shared<const Puzzle>(std::move(*puzzle));
    }
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || path.find('/') == slash) return nullptr;  // not "{code}/{kind}/{name}"
    const PuzzleMap& pack = PackOf(cache, path.substr(0, slash));
    auto it = pack.find(path.substr(slash + 1));
    return it == pack.end() ? nullptr : it->second;
}

}  // namespace

std::shared_ptr<const Puzzle> Load(std::string_view path) {
    Cache& cache = *s_cache;
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.byPath.find(path); it != cache.byPath.end()) return it->second;
    std::shared_ptr<const Puzzle> puzzle = Find(cache, path);
    // A missing path is not remembered, so a resource added later is found.
    if (puzzle) cache.byPath.emplace(std::string(path), puzzle);
    return puzzle;
}

void Clear() {
    Cache& cache = *s_cache;
    std::lock_guard lock(cache.mutex);
    cache.byPath.clear();
    cache.packs.clear();
}

}  // namespace ReadyPuzzles
