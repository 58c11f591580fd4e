/*
 * Marks grid tiles as carriers of event collectables and the daily piece, opens gameplay tutorials
 * one at a time, and animates the tournament collectable. The set-up methods choose among tiles
 * not yet found and hand their picks to TypeTiles. Other features are reached through the hooks of
 * ExtrasServices, where an unset hook counts as inactive, zero or nothing to open. Flags in
 * PlayerPrefs keep a tutorial from coming back once it has been seen. The tournament part raises
 * the level's count first and then flies a crown from the word's tile or from the extra-word
 * button.
 */
#include "game/board/extras/SpecialTiles.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/system/CultureInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/ParticleSystem.h"
#include "engine/world2d/SpriteRenderer.h"
#include "engine/world2d/TrailRenderer.h"
#include "game/board/WorldLabel.h"
#include "game/board/extras/ExtraWordButton.h"
#include "game/board/extras/ExtrasArt.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/media/ParticleBursts.h"
#include "game/core/media/SoundManager.h"
#include "game/core/util/Helpers.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

namespace Board::Extras {
namespace {

using Engine::PlayerPrefs;

std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

std::string Localized(const char* key) {
    if (auto texts = Manager::LocalizationManager::instance()) return texts->GetLocalizedValue(key);
    return key;
}

std::string WithWord(const char* key, const std::u16string& word) {
    return Engine::Strings::Replace(Localized(key), "{0}", Engine::Strings::ToUtf8(word));
}

// An unset hook counts as false here, and as 0 in Read, so a feature that is not connected stays
// off without a check at each call.
bool Query(const std::function<bool()>& f) { return f && f(); }
int Read(const std::function<int()>& f) { return f ? f() : 0; }

// Keeps the first of each repeated tile, in order. Callers pick from the result at random, so a
// repeat would raise that tile's chance.
std::vector<PuzzleTile2D*> DistinctNotFound(const std::vector<PuzzleTile2D*>& tiles) {
    std::vector<PuzzleTile2D*> out;
    for (PuzzleTile2D* t : tiles) {
        if (t && t->state == PuzzleTileState::NotFound && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    }
    return out;
}

// An info tutorial that dims everything but the tiles of one type while it is up.
void OpenTileTutorial(std::string text, TileType type, const char* key) {
    const ExtrasServices& hooks = ExtrasServices::Services();
    if (!hooks.openTutorialForOnlyInfo) return;
    auto opened = [type] {
        if (GridSystem* grid = GridSystem::instance().Get()) grid->HighlightEventTiles(type);
        if (const auto& dim = ExtrasServices::Services().disableOtherElements) dim();
    };
    // The key is copied into a string that the closure owns, as the closure runs later. The flag
    // is written on closing, so a tutorial that was never closed can open again.
    std::string flag = key;
    auto closed = [type, flag] {
        PlayerPrefs::SetInt(flag, 1);
        if (GridSystem* grid = GridSystem::instance().Get()) grid->UnHighlightEventTiles(type);
        if (const auto& undim = ExtrasServices::Services().enableOtherElements) undim();
    };
    hooks.openTutorialForOnlyInfo(std::move(text), opened, closed, false, SpecialTiles::kTutorialPosition);
}

}  // namespace

// The steps are at 9, 13 and 21: 8 candidates give 1, 9 and 12 give 2, 13 and 20 give 3, 21 gives
// 4. Zero also gives 1, which FindTilesForEvent handles by finding an empty pool.
int SpecialTiles::CollectablesForCandidates(int a) {
    if (a < 9) return 1;
    if (a <= 12) return 2;
    if (a <= 20) return 3;
    return 4;
}

// Looks among the shortest words for one that a single letter tells apart from the others. For
// cat, cot and dog, position 0 has c twice and d once, so the result is dog with index 0. With
// fewer than three shortest words, or when no position has a letter used once, as in aa, ab, ba,
// bb, it is the first in sorted order, without an index.
std::optional<SpecialTiles::DailyPieceWord> SpecialTiles::ChooseDailyPieceWord(const std::vector<std::u16string>& words) {
    if (words.empty()) return std::nullopt;
    size_t m = words.front().size();
    for (const auto& w : words) m = std::min(m, w.size());
    std::vector<std::u16string> shortest;
    for (const auto& w : words) {
        if (w.size() == m) shortest.push_back(w);
    }
    std::sort(shortest.begin(), shortest.end());
    if (shortest.size() < 3) return DailyPieceWord{shortest.front(), std::nullopt};
    for (size_t i = 0; i < m; ++i) {
        // Groups by the letter at i, in order of first appearance; the first of one word wins.
        std::vector<std::pair<char16_t, int>> groups;
        for (const auto& w : shortest) {
            auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == w[i]; });
            if (it == groups.end()) groups.push_back({w[i], 1});
            else ++it->second;
        }
        for (const auto& [letter, count] : groups) {
            if (count != 1) continue;
            for (const auto& w : shortest) {
                if (w[i] == letter) return DailyPieceWord{w, static_cast<int>(i)};
            }
        }
    }
    return DailyPieceWord{shortest.front(), std::nullopt};
}

// Expects non-null tiles, since they are used unchecked. With show false the type is set and
// handled, but ShowTileType is not called.
void SpecialTiles::TypeTiles(const std::vector<PuzzleTile2D*>& tiles, TileType type, bool show) {
    for (PuzzleTile2D* tile : tiles) {
        tile->tileType = type;
        tile->HandleTileType();
        if (show) tile->ShowTileType();
    }
}

// Picks tiles at random so that no two share a word: each pick adds its words to chosenWords, and
// free rejects tiles touching them. With 15 candidates and 1 already collected it aims for 3 - 1 =
// 2 tiles; a number of zero or less skips the loop.
std::vector<PuzzleTile2D*> SpecialTiles::FindTilesForEvent(int alreadyCollected) {
    GridSystem* grid = GridSystem::instance().Get();
    if (!grid) return {};
    std::vector<PuzzleTile2D*> candidates;
    for (PuzzleTile2D* t : grid->DistinctTiles()) {
        if (t->state == PuzzleTileState::NotFound && t->tileType == TileType::Regular) candidates.push_back(t);
    }
    int n = CollectablesForCandidates(static_cast<int>(candidates.size())) - alreadyCollected;
    std::set<std::u16string> chosenWords;
    std::vector<PuzzleTile2D*> result;
    auto free = [&](const PuzzleTile2D* t) {
        return std::none_of(t->puzzleWordStrings.begin(), t->puzzleWordStrings.end(),
                            [&](const std::u16string& w) { return chosenWords.count(w) > 0; });
    };
    while (n > 0) {
        std::vector<PuzzleTile2D*> pool;
        // Tiles that belong to a single word go first, as a crossing tile would use up more than
        // one word at once. Crossings are considered when no such tile is free.
        for (PuzzleTile2D* t : candidates) {
            if (t->puzzleWordStrings.size() == 1 && free(t)) pool.push_back(t);
        }
        if (pool.empty()) {
            for (PuzzleTile2D* t : candidates) {
                if (free(t)) pool.push_back(t);
            }
        }
        if (pool.empty()) break;
        std::shuffle(pool.begin(), pool.end(), Random());
        PuzzleTile2D* pick = pool.front();
        chosenWords.insert(pick->puzzleWordStrings.begin(), pick->puzzleWordStrings.end());
        result.push_back(pick);
        // A tile with no words always counts as free, so taking the pick out of the candidates is
        // what keeps it from being chosen again.
        candidates.erase(std::find(candidates.begin(), candidates.end(), pick));
        --n;
    }
    return result;
}

// The order matters: the weekly tiles are typed before the avatar event searches the Regular ones,
// so the second search passes them over and neither event takes the other's tile.
void SpecialTiles::SetEventTiles() {
    const ExtrasServices& hooks = ExtrasServices::Services();
    if (Query(hooks.weeklyEventActive)) TypeTiles(FindTilesForEvent(Read(hooks.weeklyCollectedInLevel)), TileType::WeeklyEvent, false);
    if (Query(hooks.avatarEventActive) && !Query(hooks.avatarEventFull)) {
        TypeTiles(FindTilesForEvent(Read(hooks.avatarCollectedInLevel)), TileType::AvatarEvent, false);
    }
}

// A level with progress takes a tile from a word already begun; a fresh one picks by the puzzle's
// words and may reveal a letter.
void SpecialTiles::SetDailyPuzzleTiles(bool hadProgress) {
    if (hadProgress) SetDailyPuzzleTile(false);
    else SetDailyPuzzleTileFirst();
}

void SpecialTiles::SetDailyPuzzleTileFirst() {
    GridSystem* grid = GridSystem::instance().Get();
    if (!grid || !grid->puzzle) return;
    std::vector<PuzzleTile2D*> list;
    // Both lookups with at() throw when the word or the index is not in the grid, and a puzzle
    // without words throws by hand; in each case the piece falls back to a hidden tile anywhere in
    // the grid.
    try {
        std::vector<std::u16string> words;
        for (const PuzzleWord& w : grid->puzzle->puzzleWords) words.push_back(w.word);
        std::optional<DailyPieceWord> choice = ChooseDailyPieceWord(words);
        if (!choice) throw std::out_of_range("the puzzle has no words");
        const std::vector<PuzzleTile2D*>& tiles = grid->tilesDic.at(choice->word);
        if (choice->revealedIndex) tiles.at(static_cast<size_t>(*choice->revealedIndex))->MarkAsReleasedForInitialShow();
        list = DistinctNotFound(tiles);
    } catch (const std::exception& e) {
        Engine::Log::WarningF("The daily piece goes on any hidden tile: {}", e.what());
        list = DistinctNotFound(grid->tiles);
    }
    if (list.empty()) return;
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    PuzzleTile2D* tile = list[pick(Random())];
    TypeTiles({tile}, TileType::Daily, false);
    if (PlayerPrefs::GetInt(kDailyTutorialKey, 0) == 0) {
        // Unlike the tutorials opened through OpenTileTutorial, this one stores its flag before
        // opening rather than on closing.
        PlayerPrefs::SetInt(kDailyTutorialKey, 1);
        if (const auto& tutorial = ExtrasServices::Services().openTutorialForOnlyInfo) {
            const std::u16string word = tile->puzzleWordStrings.empty() ? u"" : tile->puzzleWordStrings.front();
            tutorial(WithWord(kDailyHintText, word), nullptr, nullptr, false, kTutorialPosition);
        }
    }
}

// Gathers the hidden Regular tiles of words that are unfinished but have at least one tile found.
// When no word has been begun there are no candidates and no tile is marked.
void SpecialTiles::SetDailyPuzzleTile(bool show) {
    GridSystem* grid = GridSystem::instance().Get();
    if (!grid || !grid->puzzle) return;
    std::vector<PuzzleTile2D*> candidates;
    for (const PuzzleWord& w : grid->puzzle->puzzleWords) {
        if (w.isFound) continue;
        auto it = grid->tilesDic.find(w.word);
        if (it == grid->tilesDic.end()) continue;
        const bool started = std::any_of(it->second.begin(), it->second.end(),
                                         [](const PuzzleTile2D* t) { return t->state == PuzzleTileState::Found; });
        if (!started) continue;
        for (PuzzleTile2D* t : DistinctNotFound(it->second)) {
            // A crossing tile turns up once for each of its words, so it is checked against the
            // tiles already gathered; event tiles keep their type.
            if (t->tileType == TileType::Regular && std::find(candidates.begin(), candidates.end(), t) == candidates.end()) {
                candidates.push_back(t);
            }
        }
    }
    if (candidates.empty()) return;
    std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
    TypeTiles({candidates[pick(Random())]}, TileType::Daily, show);
}

void SpecialTiles::DecideAndShowGameplayNotifications() {
    const ExtrasServices& hooks = ExtrasServices::Services();
    if (Query(hooks.leaderboardGameplayNotification)) return;
    (void)Query(hooks.dailyPuzzleGameplayNotification);
}

bool SpecialTiles::DecideAndShowGameplayTutorials() {
    // The chain stops at the first tutorial that opens, so its order is the priority and the later
    // checks do not run.
    return DecideAndShowTournamentTutorial() || DecideAndShowWelcomeGiftScreen() || DecideAndShowBonusWordTutorial() ||
           DecideAndShowWeeklyEventTutorial() || DecideAndShowAvatarEventTutorial();
}

bool SpecialTiles::DecideAndShowTournamentTutorial() {
    const ExtrasServices& hooks = ExtrasServices::Services();
    const bool active = Query(hooks.tournamentActiveInLevel);
    const int shown = PlayerPrefs::GetInt(kTournamentTutorialKey, 0);
    Engine::Log::InfoF(kTournamentLog, active, shown);
    if (!active || shown != 0 || !hooks.openTutorialForOnlyInfo) return false;
    std::string text = hooks.tournamentTutorialText ? hooks.tournamentTutorialText() : std::string();
    hooks.openTutorialForOnlyInfo(std::move(text), nullptr, [] { PlayerPrefs::SetInt(kTournamentTutorialKey, 1); }, true,
                                  kTutorialPosition);
    return true;
}

bool SpecialTiles::DecideAndShowWelcomeGiftScreen() {
    const int completed = GameDataController::CompletedLevels();
    if (PlayerPrefs::GetInt(kWelcomeGiftKey, 0) != 0) return false;
    // The completed count must equal the configured level; a higher count does not open the gift
    // either.
    if (completed != Lexora::FirebaseRemoteConfigController::welcome_gift_screen_show_level().Value()) return false;
    const auto& open = ExtrasServices::Services().openWelcomeGift;
    if (!open) return false;
    // The gift screen stores the flag in the same save as the gift, when it is collected: a
    // quit before that offers the gift again at the next build instead of losing it.
    open();
    return true;
}

bool SpecialTiles::DecideAndShowBonusWordTutorial() {
    GridSystem* grid = GridSystem::instance().Get();
    if (!grid || !grid->puzzle || PlayerPrefs::GetInt(kBonusTutorialKey, 0) != 0) return false;
    if (!ExtrasServices::Services().openTutorialForOnlyInfo) return false;
    for (const PuzzleWord& w : grid->puzzle->puzzleWords) {
        if (!w.isBonusWord) continue;
        OpenTileTutorial(WithWord(kBonusText, w.word), TileType::Bonus, kBonusTutorialKey);
        return true;
    }
    return false;
}

bool SpecialTiles::DecideAndShowWeeklyEventTutorial() {
    const ExtrasServices& hooks = ExtrasServices::Services();
    if (!Query(hooks.weeklyEventActive) || PlayerPrefs::GetInt(kWeeklyTutorialKey, 0) != 0) return false;
    if (!hooks.openTutorialForOnlyInfo) return false;
    // The text shows the week's collectable: without a loaded theme the tutorial waits for a
    // later build rather than pointing at nothing.
    std::optional<WeeklyEventTheme> theme = hooks.weeklyTheme ? hooks.weeklyTheme() : std::nullopt;
    if (!theme) return false;
    std::string text = Engine::Strings::Replace(Localized(kWeeklyText), "<sprite>",
                                                "<sprite name=" + theme->spriteFontAssetIndex + ">");
    OpenTileTutorial(std::move(text), TileType::WeeklyEvent, kWeeklyTutorialKey);
    return true;
}

bool SpecialTiles::DecideAndShowAvatarEventTutorial() {
    const ExtrasServices& hooks = ExtrasServices::Services();
    if (!Query(hooks.avatarEventActive) || PlayerPrefs::GetInt(kAvatarTutorialKey, 0) != 0) return false;
    if (!hooks.openTutorialForOnlyInfo) return false;
    OpenTileTutorial(Localized(kAvatarText), TileType::AvatarEvent, kAvatarTutorialKey);
    return true;
}

// --- the tournament ---

namespace {

// The tournament counts in regular puzzles alone, even while it is active in the level. The
// callers ask after their delay, so the answer reflects the puzzle loaded at that moment.
bool TournamentCounts() {
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    return Query(ExtrasServices::Services().tournamentActiveInLevel) && holder &&
           holder->CurrentPuzzleType == PuzzleType::RegularPuzzle;
}

// Takes the next count for one more collectable.
int TakeTournamentCount() {
    const ExtrasServices& hooks = ExtrasServices::Services();
    const int c = Read(hooks.tournamentCollectedInLevel);
    // The hook gets the raised count while the old one is returned: from 4 it stores 5 and returns
    // 4, and the animation then counts from 4 to 5.
    if (hooks.setTournamentCollectedInLevel) hooks.setTournamentCollectedInLevel(c + 1);
    return c;
}

}  // namespace

Engine::Task<void> SpecialTiles::OnWordFound(PuzzleWord word) {
    co_await Engine::Tasks::Delay(kCollectableDelayMs);
    if (!TournamentCounts()) co_return;
    // Taken before the grid is looked up, so the collectable is counted even when there is no tile
    // to fly from.
    const int c = TakeTournamentCount();
    GridSystem* grid = GridSystem::instance().Get();
    if (!grid) co_return;
    auto it = grid->tilesDic.find(word.word);
    const size_t middle = static_cast<size_t>(MiddleIndex(word.Length()));
    if (it == grid->tilesDic.end() || middle >= it->second.size() || !it->second[middle]) co_return;
    AnimateTournamentCollectable(it->second[middle]->transform()->Position(), c);
}

Engine::Task<void> SpecialTiles::OnExtraWordFound(std::u16string word) {
    (void)word;
    co_await Engine::Tasks::Delay(kCollectableDelayMs);
    if (!TournamentCounts()) co_return;
    const int c = TakeTournamentCount();
    Booster::ExtraWordButton* jar = Booster::ExtraWordButton::instance().Get();
    Engine::Camera* camera = Engine::Camera::main();
    if (!jar || !camera) co_return;
    // The button's position is treated as a screen point and converted, since the collectable
    // flies in world space.
    Engine::Vector3 at = camera->ScreenToWorldPoint(jar->transform()->Position());
    at.z = 0;
    AnimateTournamentCollectable(at, c);
}

// The flight leans towards the middle: a start right of x 0 goes left, others go right. With a
// tile width of 0.8, a start at (1, 0) ends at (1 - 0.96, 2 * 0.8) = (0.04, 1.6).
Engine::Vector3 SpecialTiles::TournamentCollectableTarget(Engine::Vector3 from, float tileWidth) {
    const float side = from.x > 0 ? -1.2f * tileWidth : 1.2f * tileWidth;
    return {from.x + side, from.y + 2 * tileWidth, from.z};
}

// totalCollectableCount is the count before this collectable; the label climbs to one more. The
// returned object is destroyed when the sequence completes, so a caller must not keep a raw
// pointer to it past that.
Engine::GameObject* SpecialTiles::AnimateTournamentCollectable(Engine::Vector3 position, int totalCollectableCount) {
    GridSystem* grid = GridSystem::instance().Get();
    const float width = grid && grid->tileSize.x > 0 ? grid->tileSize.x : 0.8f;
    const float height = grid && grid->tileSize.y > 0 ? grid->tileSize.y : width;
    const Engine::Vector3 size{width * 0.9f, height * 0.9f, 1};
    Engine::GameObject* object = Engine::GameObject::Create("TournamentCollectable");
    object->transform()->SetPosition(position);
    object->transform()->localScale = {0, 0, 1};
    auto* picture = object->AddComponent<Engine::SpriteRenderer>();
    picture->sprite = Art::Crown;
    picture->size = {1, 1};
    picture->color = Palette::TournamentCollectable;
    picture->color.a = 0;
    picture->sortingLayerName = std::string(GameConstants::LAYER_FLOATINGS);
    // The drawing orders stack the trail at 10, the crown at 11, the count at 12 and the plus one
    // at 13.
    picture->sortingOrder = 11;
    auto label = [&](const char* name, Engine::Vector3 at, int order) {
        Engine::GameObject* child = Engine::GameObject::Create(name, object);
        child->transform()->localPosition = at;
        auto* text = child->AddComponent<WorldLabel>();
        text->sortingLayerName = std::string(GameConstants::LAYER_FLOATINGS);
        text->sortingOrder = order;
        text->worldSize = {1.6f, 0.7f};
        return text;
    };
    // The running count under the crown, and the "+1" that rises from it.
    const Engine::Vector3 countAt{0, -0.75f, 0};
    WorldLabel* count = label("Count", countAt, 12);
    count->SetText(Engine::Strings::ToUtf16(std::to_string(totalCollectableCount)));
    WorldLabel* plusOne = label("PlusOne", countAt, 13);
    plusOne->SetText(u"+1");
    plusOne->SetColor(Palette::TournamentCollectable);
    plusOne->SetAlpha(0);
    const Engine::Vector3 to = TournamentCollectableTarget(position, width);

    // The burst on the tile as the collectable appears: a root of its own, since the tile
    // grows from nothing, over the found word's tile, gone with the tile.
    Effects::BurstLook look;
    // Speeds and sizes scale with the tile: at a width of 0.8 the sparkles move at 0.48 to 1.28
    // and measure 0.096 to 0.208.
    look.count = 12;
    look.box = {width, height};
    look.speedMin = 0.6f * width;
    look.speedMax = 1.6f * width;
    look.sizeMin = 0.12f * width;
    look.sizeMax = 0.26f * width;
    look.lifetime = 0.55f;
    look.color = Palette::Sparkle;
    Engine::GameObject* burstObject = Engine::GameObject::Create(kTournamentBurstName);
    burstObject->transform()->SetPosition(position);
    Engine::ParticleSystem* burst =
        Effects::MakeWorldBurst(burstObject, "Sparkles", look, std::string(GameConstants::LAYER_FLOATINGS), 12);
    burst->Play();
    // The trail behind the flight, half a tile wide at the collectable.
    auto* trail = Engine::GameObject::Create("Trail", object)->AddComponent<Engine::TrailRenderer>();
    trail->time = 0.3f;
    trail->minVertexDistance = 0.05f * width;
    trail->startWidth = width / 2;
    trail->endWidth = 0;
    trail->startColor = Palette::TournamentCollectable;
    trail->startColor.a = 0.7f;
    trail->endColor = Palette::TournamentCollectable;
    trail->endColor.a = 0;
    trail->sortingLayerName = std::string(GameConstants::LAYER_FLOATINGS);
    trail->sortingOrder = 10;

    // The callbacks below run later, when an object may be gone, so they hold Refs and check them.
    Engine::Ref<Engine::GameObject> self(object);
    Engine::Ref<Engine::GameObject> burstRef(burstObject);
    Engine::Ref<WorldLabel> countRef(count);
    Engine::Ref<WorldLabel> plusRef(plusOne);
    auto fadeLabel = [](Engine::Ref<WorldLabel> target, float from, float alpha, float seconds) {
        return Engine::Tween::Virtual(from, alpha, seconds, [target](float a) {
            if (WorldLabel* l = target.Get()) l->SetAlpha(a);
        });
    };
    const float flight = kCollectableFlightSeconds;
    Engine::Sequence sequence = Engine::Sequence::Create();
    sequence.AppendInterval(0.3f);
    sequence.AppendCallback([] {
        if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx("UI_Swipe");
    });
    sequence.Append(Engine::TweenFade(picture, 1, 0.35f));
    sequence.Join(Engine::TweenScale(object->transform(), size, 0.35f).SetEase(Engine::Ease::OutBack));
    sequence.AppendInterval(0.1f);
    // The count pulses and counts up while the "+1" fades in and starts rising.
    const float counted = sequence.Duration();
    sequence.Append(Engine::TweenScale(count->transform(), 1.3f, 0.2f).SetLoops(2, Engine::LoopType::Yoyo));
    sequence.Insert(counted, Engine::Tween::Virtual(static_cast<float>(totalCollectableCount), static_cast<float>(totalCollectableCount + 1),
                                                    0.2f, [countRef](float v) {
                                                        WorldLabel* l = countRef.Get();
                                                        if (!l) return;
                                                        // Rounds to the nearest whole number: from 4 to 5
                                                        // the label shows 4 until the value reaches 4.5, and
                                                        // 5 after.
                                                        const double shown = std::floor(v + 0.5f);
                                                        l->SetText(Engine::Strings::ToUtf16(
                                                            Engine::CultureInfo::CurrentCulture().FormatNumber(shown, "N0")));
                                                    }));
    sequence.Insert(counted, fadeLabel(plusRef, 0, 1, 0.2f));
    sequence.Insert(counted, Engine::TweenLocalMoveY(plusOne->transform(), countAt.y + 1.0f, flight / 2));
    sequence.AppendInterval(0.1f);
    const float flown = sequence.Duration();
    sequence.Append(Util::Helpers::DoPathBezier(object->transform(), to, flight).SetEase(Engine::Ease::InOutSine));
    // Begins at the later of the flight's start and the end of the rise, so the plus one does not
    // fade out while still rising.
    sequence.Insert(std::max(flown, counted + flight / 2), fadeLabel(plusRef, 1, 0, 0.2f));
    sequence.AppendInterval(0.25f);
    sequence.Append(Engine::TweenFade(picture, 0, 0.3f));
    sequence.Join(fadeLabel(countRef, 1, 0, 0.3f));
    // Keeps the object alive for longer than the trail's 0.3 seconds, so the tail can run out
    // before it is destroyed.
    sequence.AppendInterval(0.5f);
    sequence.OnComplete([self, burstRef] {
        if (Engine::GameObject* o = self.Get()) Engine::GameObject::Destroy(o);
        // The burst is not a child of the object, so it has to be destroyed on its own.
        if (Engine::GameObject* o = burstRef.Get()) Engine::GameObject::Destroy(o);
    });
    sequence.SetLink(object);
    return object;
}

}  // namespace Board::Extras
