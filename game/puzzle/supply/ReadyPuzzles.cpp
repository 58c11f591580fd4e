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
#include <set>
#include <string>
#include <unordered_map>

namespace ReadyPuzzles {
namespace {

using PuzzlePack::LineSpan;

using PuzzleMap = std::map<std::string, std::shared_ptr<const Puzzle>, std::less<>>;

// A pack's text, kept whole, and where each puzzle's line lies in it. The lines are indexed
// as far as a look-up needs: the first level of a pack reads its first line only.
struct PackIndex {
    std::string path;
    std::string text;
    std::unordered_map<std::string_view, LineSpan> lines;  // views into `text`
    PuzzlePack::LineCursor cursor;                         // where indexing stopped
    std::set<std::string_view, std::less<>> refused;       // names whose line was bad

    // The line of a name (the name as kept in the text, and its span), indexing further lines
    // until it is found or the text ends.
    using Line = std::pair<const std::string_view, LineSpan>;
    const Line* Find(std::string_view name) {
        if (auto it = lines.find(name); it != lines.end()) return &*it;
        std::string_view next;
        LineSpan span;
        while (PuzzlePack::NextLine(text, cursor, next, span)) {
            auto [it, added] = lines.emplace(next, span);
            if (!added) {
                Engine::Log::ErrorF("Ready-made puzzle pack {} line {}: a second puzzle of the same name", path,
                                    span.number);
                continue;
            }
            if (next == name) return &*it;
        }
        return nullptr;
    }
};

struct Cache {
    std::mutex mutex;
    PuzzleMap byPath;                                                    // loose files and pack entries alike
    std::map<std::string, std::unique_ptr<PackIndex>, std::less<>> packs;  // by pack folder
};

// One cache per run of the engine, so each test world starts clean.
Engine::WorldLocal<Cache> s_cache;

PackIndex& IndexOf(Cache& cache, std::string_view folder) {
    if (auto it = cache.packs.find(folder); it != cache.packs.end()) return *it->second;
    auto index = std::make_unique<PackIndex>();
    index->path = std::string(folder) + PuzzlePack::kPackSuffix;
    if (auto text = Engine::Resources::LoadText(index->path)) index->text = std::move(*text);
    return *cache.packs.emplace(std::string(folder), std::move(index)).first->second;
}

std::shared_ptr<const Puzzle> FromPack(Cache& cache, std::string_view folder, std::string_view name) {
    PackIndex& index = IndexOf(cache, folder);
    const PackIndex::Line* line = index.Find(name);
    if (!line) return nullptr;
    const LineSpan& span = line->second;
    std::string error;
    auto parsed = PuzzlePack::ParseLine(std::string_view(index.text).substr(span.offset, span.length), &error);
    if (!parsed) {
        // Logged once: a refused line is remembered by name.
        if (index.refused.insert(line->first).second) {
            Engine::Log::ErrorF("Ready-made puzzle pack {} line {}: {}", index.path, span.number, error);
        }
        return nullptr;
    }
    return std::make_shared<const Puzzle>(std::move(parsed->second));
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
    return FromPack(cache, path.substr(0, slash), path.substr(slash + 1));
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
