/*
 * Builds a level's letter grid from the current puzzle, restores saved progress on it, and then
 * serves scans, boosters, highlights and taps until the tiles are hidden. ShowPuzzleTiles fills
 * three views of the same pooled tiles: by cell, by word, and as a flat list in which a crossing
 * tile appears once per word. ScanForFoundWords looks for words whose tiles are all found and
 * hands them to a coroutine that animates and announces them one after another. The container must
 * be measured before the first build, and features outside the grid are reached through optional
 * hooks.
 */
#include "game/board/grid/GridSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/Collider2D.h"
#include "game/board/AreaCorners.h"
#include "game/board/BoardRandom.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/Pools.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/routines/CoroutineManager.h"
#include "game/core/util/Helpers.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace {

using Engine::Vector2;
using Engine::Vector3;

// A hook may be unset, so each caller tests it before the call and skips that feature when it is
// empty.
Engine::WorldLocal<GridSystem::Services> s_hooks;
Engine::WorldLocal<Engine::Event<const PuzzleWord&>> s_wordFound;

std::string Utf8(const std::u16string& s) { return Engine::Strings::ToUtf8(s); }

void ShowDictionaryButton() {
    if (const auto& show = GridSystem::Hooks().showDictionaryButton) show();
}

bool Contains(const std::vector<PuzzleTile2D*>& list, const PuzzleTile2D* tile) {
    return std::find(list.begin(), list.end(), tile) != list.end();
}

}  // namespace

Board::TileGrid::Services& Board::TileGrid::Hooks() { return *s_hooks; }

Board::TileGrid* Board::TileGrid::Current() { return GridSystem::instance().Get(); }

Engine::Event<const PuzzleWord&>& GridSystem::WordFound() { return *s_wordFound; }

void GridSystem::Awake() {
    SingletonBehaviour::Awake();
    // The callback holds a Ref instead of a bare this, so a notice that arrives after the grid is
    // gone finds null and does nothing.
    Engine::Ref<GridSystem> self(this);
    holdsChanged_ = Manager::InputHolds::Current()->SubscribeChanged([self](Manager::HoldTarget target, bool held) {
        if (GridSystem* grid = self.Get(); grid && target == Manager::HoldTarget::GridClicks) {
            grid->SetTileCollidersEnabled(!held);
        }
    });
    // The callback handles changes, so a hold taken before the grid woke up has to be read here.
    clickEnabled_ = !Manager::InputHolds::Current()->IsHeld(Manager::HoldTarget::GridClicks);
}

void GridSystem::OnDestroy() { holdsChanged_.Reset(); }

void GridSystem::Start() { SetGridLayoutDimensions(); }

void GridSystem::OnEnable() {}

void GridSystem::OnDisable() {}

// --- measuring and layout ---

void GridSystem::SetGridLayoutDimensions() {
    Engine::RectTransform* area = puzzleArea.Get();
    if (!area) return;
    // The corners run from bottom left to top left to top right, which is why the height is taken
    // from 0 to 1 and the width from 0 to 2. SetGridLayout reads these values, so measuring comes
    // before a build; without an area the earlier values stay.
    corners = Board::AreaWorldCorners(*area);
    tileContainerHeight = corners[1].y - corners[0].y;
    tileContainerWidth = corners[2].x - corners[0].x;
}

// Picks the largest of two candidate tile sides that fits and centres the block in the area. For 5
// by 5 in 600 by 900, k is 1, so fw is 100 and fh is 150. The larger is tried first: 5 tiles of
// 150 need 750 plus gaps, more than 600, so the side is 100. When the shorter dimension is exactly
// 3, k reserves 1.75 tiles of spare room instead of 1, which keeps small grids from getting
// oversized tiles.
GridSystem::Layout GridSystem::ComputeLayout(int R, int C, float W, float H, Vector2 TL) {
    Layout layout;
    const float k = std::min(R, C) == 3 ? 1.75f : 1.0f;
    const float fw = W / (static_cast<float>(C) + k);
    const float fh = H / (static_cast<float>(R) + k);
    float side;
    if (fw > fh) {
        side = static_cast<float>(R) * fw + static_cast<float>(R - 1) * kGap < H ? fw : fh;
    } else {
        side = static_cast<float>(C) * fh + static_cast<float>(C - 1) * kGap < W ? fh : fw;
    }
    layout.side = side;
    // A negative count cast to size_t would become a huge size, so it is clamped to an empty grid
    // first.
    layout.positions.assign(static_cast<size_t>(std::max(R, 0)), std::vector<Vector2>(static_cast<size_t>(std::max(C, 0))));
    const float blockW = static_cast<float>(C) * side + static_cast<float>(C - 1) * kGap;
    const float blockH = static_cast<float>(R) * side + static_cast<float>(R - 1) * kGap;
    for (int i = 0; i < R; ++i) {
        for (int j = 0; j < C; ++j) {
            const float fj = static_cast<float>(j), fi = static_cast<float>(i);
            // The last half side moves from the tile's edge to its centre. TL is the top left
            // corner, so y falls as the row number grows and row 0 is at the top.
            const float x = TL.x + (W - blockW) / 2 + fj * kGap + fj * side + side / 2;
            const float y = TL.y - (H - blockH) / 2 - fi * side - fi * kGap - side / 2;
            layout.positions[static_cast<size_t>(i)][static_cast<size_t>(j)] = {x, y};
        }
    }
    return layout;
}

void GridSystem::SetGridLayout() {
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    // The grid's puzzle is replaced even when there is no holder, so a null here tells
    // ShowPuzzleTiles to stop instead of building the previous level again.
    puzzle = holder ? holder->currentPuzzle : nullptr;
    if (!puzzle) return;
    Layout layout = ComputeLayout(puzzle->rowCount, puzzle->columnCount, tileContainerWidth, tileContainerHeight, corners[1]);
    tileSize = {layout.side, layout.side};
    tilesPositions2D = std::move(layout.positions);
}

// --- building ---

void GridSystem::ShowPuzzleTiles() {
    Util::Helpers::DeleteAllChildren(transform());
    SetGridLayout();
    // These lists hold plain pointers to pooled tiles. They are emptied before the early returns
    // below, so a build that fails leaves an empty grid and no pointers from the last level.
    tilesDic.clear();
    tiles.clear();
    tilesArray2D.clear();
    // A found-word animation cut short by a new level leaves its claims behind. Without this, the
    // same word in the new level would be passed over by the scan.
    claimed_.clear();
    if (!puzzle) {
        Engine::Log::Error("ShowPuzzleTiles: there is no current puzzle");
        return;
    }
    Pool::PuzzleTilePool* pool = Pool::PuzzleTilePool::instance().Get();
    if (!pool) {
        Engine::Log::Error("ShowPuzzleTiles: there is no tile pool");
        return;
    }
    const int R = puzzle->rowCount, C = puzzle->columnCount;
    tilesArray2D.assign(static_cast<size_t>(R), std::vector<PuzzleTile2D*>(static_cast<size_t>(C), nullptr));
    for (int i = 0; i < R; ++i) {
        for (int j = 0; j < C; ++j) {
            PuzzleTile2D* tile = pool->Get();
            if (!tile) continue;
            tile->gameObject()->SetName(fmt::format("[{},{}]", i, j));
            // Tiles start at scale zero and the ones a word covers grow from there.
            // HidePuzzleTiles later uses the scale to tell shown tiles from unused ones.
            tile->transform()->localScale = {0, 0, 0};
            Vector2 p = tilesPositions2D[static_cast<size_t>(i)][static_cast<size_t>(j)];
            tile->transform()->localPosition = {p.x, p.y, 0};
            tile->gameObject()->SetParent(gameObject());
            tilesArray2D[static_cast<size_t>(i)][static_cast<size_t>(j)] = tile;
        }
    }
    for (const PuzzleWord& word : puzzle->puzzleWords) {
        std::vector<PuzzleTile2D*>& list = tilesDic[word.word];
        list.clear();
        const TileType type = word.isBonusWord ? TileType::Bonus : TileType::Regular;
        for (int n = 0; n < word.Length(); ++n) {
            const int r = word.RowOf(n), c = word.ColumnOf(n);
            // The checked access throws for a word that leaves the grid; a negative row or column
            // turns into a huge index and throws as well.
            PuzzleTile2D* tile = tilesArray2D.at(static_cast<size_t>(r)).at(static_cast<size_t>(c));
            if (!tile) continue;
            tile->Set(n, word.word, r, c, tileSize.x, tileSize.y, type);
            // The time grows by a quarter of PuzzleTileShowAnimTime per letter: letter 0 gets
            // none, letter 2 a half and letter 4 the full time, counted anew for each word.
            tile->ShowForLoadPuzzle(GameConstants::PuzzleTileShowAnimTime * 0.25f * static_cast<float>(n));
            list.push_back(tile);
            tiles.push_back(tile);
        }
    }

    // Cells no word covers stay at scale zero for the whole level; resting inactive, they cost
    // the frame nothing (no hit tests, no drawing pass walks them).
    for (auto& row : tilesArray2D) {
        for (PuzzleTile2D* tile : row) {
            if (tile && tile->puzzleWordStrings.empty()) tile->gameObject()->SetActive(false);
        }
    }

    const PuzzleStateMap& progress = PuzzleStateManager::GetPuzzleState();
    // Must be read before RestoreProgress, since a failed restore resets the saved state and the
    // daily hook would then take a continued level for a fresh one.
    const bool hadProgress = !progress.Empty();
    RestoreProgress(progress);

    const Services& hooks = Hooks();
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    if (holder && holder->CurrentPuzzleType == PuzzleType::DailyPuzzle) {
        if (hooks.setDailyPuzzleTiles) hooks.setDailyPuzzleTiles(hadProgress);
    } else {
        if (hooks.setEventTiles) hooks.setEventTiles();
        if (hooks.decideAndShowGameplayNotifications) hooks.decideAndShowGameplayNotifications();
    }
    // Comes after the restore and the hooks, because the hooks decide which tiles are special;
    // shown earlier, those tiles would still carry the type given to them by Set.
    for (PuzzleTile2D* tile : DistinctTiles()) tile->ShowTileType();

    // The tutorials run on the shared host, so they do not depend on the grid.
    Tarvo::Utilities::CoroutineManager::WaitAndDo(kTutorialDelay, [] {
        if (const auto& tutorials = GridSystem::Hooks().decideAndShowGameplayTutorials) tutorials();
    });
    if (hooks.checkAndShowGameplayPopup) {
        GameDataController* data = GameDataController::instance().Get();
        hooks.checkAndShowGameplayPopup(data ? data->HighestPuzzleIndex : 0);
    }
}

// An entry with a letter list is a partly revealed word, and {0, 2} reveals its first and third
// letters; an entry without a list is a found word. Revealed letters are applied first and found
// words second. An entry that does not match the puzzle ends the restore and resets the saved
// state, while tiles marked up to then keep their marks.
void GridSystem::RestoreProgress(const PuzzleStateMap& progress) {
    try {
        for (const auto& [word, letters] : progress.Entries()) {
            if (!letters) continue;
            auto it = tilesDic.find(word);
            if (it == tilesDic.end()) throw std::out_of_range("saved word '" + Utf8(word) + "' is not in the puzzle");
            for (int32_t n : *letters) {
                if (n < 0 || static_cast<size_t>(n) >= it->second.size()) {
                    throw std::out_of_range("saved letter " + std::to_string(n) + " is past the end of '" + Utf8(word) + "'");
                }
                it->second[static_cast<size_t>(n)]->MarkAsReleasedForInitialShow();
            }
        }
        for (const auto& [word, letters] : progress.Entries()) {
            if (letters) continue;
            auto found = std::find_if(puzzle->puzzleWords.begin(), puzzle->puzzleWords.end(),
                                      [&](const PuzzleWord& w) { return w.word == word; });
            if (found == puzzle->puzzleWords.end()) {
                throw std::out_of_range("saved found word '" + Utf8(word) + "' is not in the puzzle");
            }
            found->isFound = true;
            MarkAsFound(word);
        }
        auto& words = puzzle->puzzleWords;
        // Asked before the last word's flag may be cleared below, so a finished puzzle of a single
        // word still gets its dictionary button.
        if (std::any_of(words.begin(), words.end(), [](const PuzzleWord& w) { return w.isFound; })) ShowDictionaryButton();
        // The empty test is needed because all_of is true for an empty list, and back() on one is
        // undefined.
        if (!words.empty() && std::all_of(words.begin(), words.end(), [](const PuzzleWord& w) { return w.isFound; })) {
            // Finding the last word again ends the level; its tiles stay shown as found.
            words.back().isFound = false;
        }
    } catch (const std::exception& e) {
        // A daily puzzle's failed restore clears the daily progress, not the regular level's.
        PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
        if (holder && holder->CurrentPuzzleType == PuzzleType::DailyPuzzle) {
            PuzzleStateManager::ResetPuzzleState(PuzzleType::DailyPuzzle);
        } else {
            PuzzleStateManager::ResetRegularPuzzleState();
        }
        Engine::Log::Error(e.what());
    }
}

void GridSystem::MarkAsFound(const std::u16string& word) {
    auto it = tilesDic.find(word);
    if (it == tilesDic.end()) return;
    for (PuzzleTile2D* tile : it->second) tile->MarkAsFoundForInitialShow();
}

bool GridSystem::OnGrid(const PuzzleTile2D* tile) const { return tile->gameObject()->Parent() == gameObject(); }

// Returns each tile once, in the order it was first added. A word of 5 and a word of 4 that cross
// in one cell put 9 entries into tiles, but 8 come out here.
std::vector<PuzzleTile2D*> GridSystem::DistinctTiles() const {
    std::vector<PuzzleTile2D*> out;
    out.reserve(tiles.size());
    for (PuzzleTile2D* tile : tiles) {
        if (!Contains(out, tile)) out.push_back(tile);
    }
    return out;
}

void GridSystem::HidePuzzleTiles() {
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    // The holder may already point to another puzzle than the one on screen, so the loops below
    // are also bounded by the size of the array that was really built.
    const Puzzle* current = holder && holder->currentPuzzle ? holder->currentPuzzle.get() : puzzle.get();
    if (!current) return;
    const int R = current->rowCount, C = current->columnCount;
    if (R < 1) return;
    // The time shrinks toward the bottom right. In a 5 by 5 grid a step is a tenth of
    // PuzzleTileHideAnimTime: tile [0,0] gets all 10 steps and tile [4,4] gets 2.
    const float step = GameConstants::PuzzleTileHideAnimTime / static_cast<float>(R + C);
    Pool::PuzzleTilePool* pool = Pool::PuzzleTilePool::instance().Get();
    for (int i = 0; i < R && static_cast<size_t>(i) < tilesArray2D.size(); ++i) {
        for (int j = 0; j < C && static_cast<size_t>(j) < tilesArray2D[static_cast<size_t>(i)].size(); ++j) {
            PuzzleTile2D* tile = tilesArray2D[static_cast<size_t>(i)][static_cast<size_t>(j)];
            // A tile with another parent has already left the grid; handling it again could hide
            // or return a tile that is in use elsewhere.
            if (!tile || tile->gameObject()->Parent() != gameObject()) continue;
            // Cells without a word are still at scale zero, so they go straight back to the pool
            // with nothing to animate.
            if (tile->transform()->localScale.x >= 0.1f) {
                tile->Hide(kHideDistance, step * static_cast<float>(R + C - i - j));
            } else if (pool) {
                pool->Return(tile);
            }
        }
    }
}

// --- the scan ---

bool GridSystem::IsClaimedByScan(const std::u16string& word) const {
    return std::find(claimed_.begin(), claimed_.end(), word) != claimed_.end();
}

void GridSystem::ScanForFoundWords() {
    if (!puzzle) return;
    std::vector<PuzzleWord> found;
    std::vector<std::u16string> names;
    for (const PuzzleWord& word : puzzle->puzzleWords) {
        // Both tests are needed. A word's isFound is set when its turn in the animation comes, so
        // words waiting behind another one are known by their claim alone.
        if (word.isFound || IsClaimedByScan(word.word)) continue;
        auto it = tilesDic.find(word.word);
        // An empty tile list must be skipped here, because all_of would report it as completely
        // found.
        if (it == tilesDic.end() || it->second.empty()) continue;
        const bool all = std::all_of(it->second.begin(), it->second.end(),
                                     [](const PuzzleTile2D* t) { return t->state == PuzzleTileState::Found; });
        if (!all) continue;
        found.push_back(word);
        names.push_back(word.word);
    }
    if (!found.empty()) {
        // The scan claims its words now, so an overlapping scan never announces them again.
        claimed_.insert(claimed_.end(), names.begin(), names.end());
        StartCoroutine(AnimateFoundWordsAfterScan(names));
        ShowDictionaryButton();
    }
    // Called on each scan that has a puzzle, with an empty list when no word was completed. It
    // does not wait for the letters to finish animating.
    PuzzleStateManager::SetPuzzleState(found);
}

// Takes the names by value, because the routine outlives the scan that started it. Words are
// handled in turn: the next one starts after the previous one has been animated and announced.
Engine::Routine GridSystem::AnimateFoundWordsAfterScan(std::vector<std::u16string> words) {
    std::string joined;
    // Shared ownership keeps this puzzle and its words alive across the waits, even if the grid
    // moves on to another one; comparing it with puzzle also reveals such a change.
    std::shared_ptr<Puzzle> shown = puzzle;
    for (const std::u16string& name : words) {
        if (!joined.empty()) joined += ",";
        joined += Utf8(name);
        auto it = tilesDic.find(name);
        if (it == tilesDic.end() || !shown) continue;
        auto word = std::find_if(shown->puzzleWords.begin(), shown->puzzleWords.end(),
                                 [&](const PuzzleWord& w) { return w.word == name; });
        if (word == shown->puzzleWords.end()) continue;
        // The flag is set and the claim dropped with no wait in between, so a scan sees the word
        // as found or as claimed at any moment.
        word->isFound = true;
        std::erase(claimed_, name);
        // A copy, because a rebuild during one of the waits clears tilesDic and would destroy the
        // list being walked.
        std::vector<PuzzleTile2D*> wordTiles = it->second;
        for (size_t n = 0; n < wordTiles.size(); ++n) {
            // The waits add up, so the gaps widen: letters 0, 1, 2 and 3 start about 0, 1, 3 and 6
            // steps after the word begins.
            co_await Engine::WaitForSeconds{kFoundLetterStep * static_cast<float>(n)};
            if (shown != puzzle) co_return;  // another level was built meanwhile
            wordTiles[n]->AnimateFoundTile(static_cast<int>(n));
        }
        PuzzleWord announced = *word;
        if (const auto& collectable = Hooks().onWordFoundCollectable) collectable(announced);
        WordFound().Invoke(announced);
    }
    Engine::Log::InfoF(kScanLog, joined);
    // Runs once per batch, after all its words are marked and announced; a batch stopped by a new
    // level does not get here.
    if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->CheckGameOver();
}

// --- booster choices ---

int GridSystem::ParachutesForTileCount(int n) {
    // The bounds are exclusive: 9 tiles give 2, 10 give 3, 15 give 4, and 20 or more give 5. Even
    // a count of 0 gives 2, so callers must cope with fewer tiles than this.
    if (n < 10) return 2;
    if (n < 15) return 3;
    if (n < 20) return 4;
    return 5;
}

int GridSystem::GetMultipleRandomBoosterCount(std::optional<int> tileCount) const {
    return ParachutesForTileCount(tileCount ? *tileCount : static_cast<int>(DistinctTiles().size()));
}

// Draws from the flat list, where a hidden crossing tile has one entry per word and so more
// chances than a tile of a single word. Special tile types are allowed here.
PuzzleTile2D* GridSystem::FindTileForSingleRandomBooster() const {
    std::vector<PuzzleTile2D*> candidates;
    for (PuzzleTile2D* t : tiles) {
        // The list outlives the level's end, when its tiles go back to the pool: a tile taken
        // off the grid is no hidden letter (a lamp tapped while it slides out reveals nothing).
        if (t->state == PuzzleTileState::NotFound && OnGrid(t)) candidates.push_back(t);
    }
    if (candidates.empty()) return nullptr;
    return candidates[Board::RandomIndex(candidates.size())];
}

PuzzleTile2D* GridSystem::FindTileForSingleRandomBoosterTutorial() const {
    std::vector<PuzzleTile2D*> candidates;
    for (PuzzleTile2D* t : tiles) {
        if (t->state == PuzzleTileState::SelectForHammer) candidates.push_back(t);
    }
    if (candidates.empty()) return nullptr;
    return candidates[Board::RandomIndex(candidates.size())];
}

// Spreads the picks so that no two share a word. The cap follows the hidden regular tiles: 12 of
// them allow 3, a maxCount of 2 lowers that to 2, and a maxCount of 0 or 5 leaves it at 3.
std::vector<PuzzleTile2D*> GridSystem::FindTilesForMultipleRandomBooster(int maxCount) const {
    std::vector<PuzzleTile2D*> candidates;
    for (PuzzleTile2D* t : DistinctTiles()) {
        if (t->state == PuzzleTileState::NotFound && t->tileType == TileType::Regular && OnGrid(t)) candidates.push_back(t);
    }
    const int cap = GetMultipleRandomBoosterCount(static_cast<int>(candidates.size()));
    const int n = maxCount > 0 && maxCount < cap ? maxCount : cap;
    std::vector<std::u16string> chosenWords;
    auto chosen = [&](const PuzzleTile2D* t) {
        return std::any_of(t->puzzleWordStrings.begin(), t->puzzleWordStrings.end(), [&](const std::u16string& w) {
            return std::find(chosenWords.begin(), chosenWords.end(), w) != chosenWords.end();
        });
    };
    std::vector<PuzzleTile2D*> result;
    for (int k = 0; k < n; ++k) {
        std::vector<PuzzleTile2D*> pool;
        for (PuzzleTile2D* t : candidates) {
            // Tiles of a single word go first, because a crossing tile uses up two words at once
            // and leaves fewer for later picks.
            if (t->puzzleWordStrings.size() == 1 && !chosen(t)) pool.push_back(t);
        }
        if (pool.empty()) {
            for (PuzzleTile2D* t : candidates) {
                if (!chosen(t)) pool.push_back(t);
            }
        }
        Board::Shuffle(pool);
        // With no unused word left, the result is shorter than n. For instance, hidden tiles in
        // just two words give at most 2 picks even when 3 are allowed.
        if (pool.empty()) break;
        PuzzleTile2D* pick = pool.front();
        chosenWords.insert(chosenWords.end(), pick->puzzleWordStrings.begin(), pick->puzzleWordStrings.end());
        result.push_back(pick);
    }
    return result;
}

// Unlike FindTilesForMultipleRandomBooster, it counts all distinct tiles for the cap, whatever
// their state, and may pick several from one word. With 16 tiles of which 3 are hidden and
// regular, the cap is 4 and 3 come back.
std::vector<PuzzleTile2D*> GridSystem::FindTilesForMultipleRandomBooster1(int freeCount) const {
    std::vector<PuzzleTile2D*> all = DistinctTiles();
    const int cap = GetMultipleRandomBoosterCount(static_cast<int>(all.size()));
    std::vector<PuzzleTile2D*> candidates;
    for (PuzzleTile2D* t : all) {
        if (t->state == PuzzleTileState::NotFound && t->tileType == TileType::Regular) candidates.push_back(t);
    }
    Board::Shuffle(candidates);
    const size_t take = static_cast<size_t>(freeCount > 0 && freeCount < cap ? freeCount : cap);
    // Only ever shortens the list; resizing to a larger count would append null tiles.
    if (candidates.size() > take) candidates.resize(take);
    return candidates;
}

// --- highlights ---

void GridSystem::HighlightWordForLast(const std::u16string& word) {
    auto it = tilesDic.find(word);
    if (it == tilesDic.end()) return;
    // Letters follow one another by 0.1, so the third one gets half of PuzzleTileHighlightAnimTime
    // plus 0.2.
    float delay = GameConstants::PuzzleTileHighlightAnimTime / 2;
    for (PuzzleTile2D* tile : it->second) {
        tile->HighlightForLastWord(delay);
        delay += 0.1f;
    }
}

void GridSystem::HighlightWordForAlreadyFound(const PuzzleWord& puzzleWord) {
    auto it = tilesDic.find(puzzleWord.word);
    if (it == tilesDic.end()) return;
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    Engine::Color color = Util::Helpers::GetLighterColor(holder ? holder->levelColor : PuzzleMetaData::kStartLevelColor);
    for (PuzzleTile2D* tile : it->second) tile->HighlightForAlreadyFoundTile(color, puzzleWord.isHorizontal);
}

void GridSystem::HighlightWordForHammerBooster() {
    // Walks the word lists, so a crossing tile receives the call once for each of its words.
    for (auto& [word, list] : tilesDic) {
        for (PuzzleTile2D* tile : list) tile->HighlightForHammerBooster(0);
    }
}

void GridSystem::UnHighlightWordForHammerBooster(PuzzleTile2D* exceptTile) {
    for (auto& [word, list] : tilesDic) {
        for (PuzzleTile2D* tile : list) {
            if (tile != exceptTile) tile->UnHighlightForHammerBooster(0);
        }
    }
}

// Acts on the tiles outside the word and leaves the word's own tiles alone, crossings included. A
// word that is not on the grid excludes nothing, so all tiles are affected.
void GridSystem::HighlightWordForHowToTutorial(const std::u16string& word) {
    auto it = tilesDic.find(word);
    for (PuzzleTile2D* tile : DistinctTiles()) {
        if (it != tilesDic.end() && Contains(it->second, tile)) continue;
        tile->HighlightForHowToPlayTutorial();
    }
}

// Needs the same word as the highlight call; with another one, tiles of that other word would stay
// highlighted.
void GridSystem::UnHighlightWordForHowToTutorial(const std::u16string& word) {
    auto it = tilesDic.find(word);
    for (PuzzleTile2D* tile : DistinctTiles()) {
        if (it != tilesDic.end() && Contains(it->second, tile)) continue;
        tile->UnHighlightForHowToPlayTutorial();
    }
}

// The given type's tiles are left alone and the others get the tutorial highlight.
// UnHighlightEventTiles compares types again, so a tile whose type changes in between may not be
// undone.
void GridSystem::HighlightEventTiles(TileType tileType) {
    for (PuzzleTile2D* tile : tiles) {
        if (tile->tileType != tileType) tile->HighlightForTutorial();
    }
}

void GridSystem::UnHighlightEventTiles(TileType tileType) {
    for (PuzzleTile2D* tile : tiles) {
        if (tile->tileType != tileType) tile->UnHighlightForTutorial();
    }
}

// --- taps ---

void GridSystem::DisableClick(Manager::InputHold& hold) { hold.Take(Manager::HoldTarget::GridClicks); }

// Gives back the caller's own hold. The colliders are not touched here; they follow when the
// subscription made in Awake reports the change.
void GridSystem::EnableClick(Manager::InputHold& hold) { hold.Release(Manager::HoldTarget::GridClicks); }

void GridSystem::SetTileCollidersEnabled(bool enabled) {
    clickEnabled_ = enabled;
    for (auto& [word, list] : tilesDic) {
        for (PuzzleTile2D* tile : list) enabled ? tile->EnableClick() : tile->DisableClick();
    }
    // Anything else placed under the grid follows too.
    for (Engine::Collider2D* collider : gameObject()->GetComponentsInChildren<Engine::Collider2D>(true)) {
        collider->SetEnabled(enabled);
    }
}

// Offers the found words that pass through the tapped tile, so a crossing can give two. If none of
// them is found yet, nothing opens and no event is sent.
void GridSystem::OpenDictionaryInGame(const PuzzleTile2D& tile) {
    if (!puzzle) return;
    std::vector<std::u16string> words;
    for (const PuzzleWord& w : puzzle->puzzleWords) {
        if (!w.isFound) continue;
        if (std::find(tile.puzzleWordStrings.begin(), tile.puzzleWordStrings.end(), w.word) != tile.puzzleWordStrings.end()) {
            words.push_back(w.word);
        }
    }
    if (words.empty()) return;
    if (const auto& open = Hooks().openDictionary) open(words);
    FirebaseEventController::SendFirebaseEvent(std::string(kDictionaryEvent));
}

// Writes each entry as word, colon, content and a closing dash: CAT with letters 0 and 2 followed
// by a found DOG gives "CAT:0,2-DOG:found-". The line is both logged and returned.
std::string GridSystem::PrintSavedPuzzle(const PuzzleStateMap& progress) {
    std::string line;
    for (const auto& [word, letters] : progress.Entries()) {
        line += Utf8(word);
        if (!letters) {
            line += ":found-";
            continue;
        }
        line += ":";
        for (size_t i = 0; i < letters->size(); ++i) {
            if (i) line += ",";
            line += std::to_string((*letters)[i]);
        }
        line += "-";
    }
    Engine::Log::Info(line);
    return line;
}
