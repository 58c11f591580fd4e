#pragma once
// The grid's special tiles, decided while a level's grid is built: the weekly and avatar
// event collectables of a regular level (never two in one word), the daily puzzle's piece
// (first on a short word told apart by one letter, later beside a letter already revealed),
// the feature notices, and one second after the build the first in-level tutorial or the
// welcome gift that applies. For the tournament a collectable flies off the middle letter of
// every found word and off the jar for every extra word.
//
// The grid calls these through its hooks; the events, the daily puzzle, the leaderboard and
// the tournament are reached through ExtrasServices.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "game/board/BoardFwd.h"
#include "game/board/grid/TileTypes.h"
#include "game/puzzle/model/PuzzleWord.h"

#include <optional>
#include <string>
#include <vector>

namespace Board::Extras {

class SpecialTiles {
public:
    static constexpr const char* kDailyTutorialKey = "ShowedTutorial_DailyPuzzleCollectPuzzlePieces";
    static constexpr const char* kBonusTutorialKey = "ShowedTutorial_BonusWordInfo";
    static constexpr const char* kWelcomeGiftKey = "WelcomeGiftGrantedPrefKey";
    static constexpr const char* kWeeklyTutorialKey = "ShowedTutorial_WeeklyEventkldjfaiosufjas";
    static constexpr const char* kAvatarTutorialKey = "ShowedTutorial_AvatarEventsf9siojfjasdjf";
    static constexpr const char* kTournamentTutorialKey = "ShowedTutorial_TournamentEventkjdsldsherujvgmf74";
    static constexpr const char* kTournamentLog = "IsTournamentActiveInLevel: {0} | {1}";
    static constexpr const char* kDailyHintText = "daily_puzzle_hint_tutorial";
    static constexpr const char* kBonusText = "bonus_word";
    static constexpr const char* kWeeklyText = "weekly_event_tutorial_info";
    static constexpr const char* kAvatarText = "avatar_event_tutorial_info";
    static constexpr float kTutorialPosition = 50;
    static constexpr int kCollectableDelayMs = 1000;

    // Event collectables for a count of candidate tiles: 1 below 9, 2 up to 12, 3 up to 20,
    // else 4.
    static int CollectablesForCandidates(int candidates);

    // The daily piece's word among the shortest puzzle words: with three or more of them, the
    // first told apart by a letter no other shortest word has at that place (that letter is
    // revealed); else the alphabetically first, nothing revealed.
    struct DailyPieceWord {
        std::u16string word;
        std::optional<int> revealedIndex;
    };
    static std::optional<DailyPieceWord> ChooseDailyPieceWord(const std::vector<std::u16string>& words);

    // The grid's build.
    static void SetEventTiles();
    static std::vector<PuzzleTile2D*> FindTilesForEvent(int alreadyCollectedInLevel);
    static void SetDailyPuzzleTiles(bool hadProgress);
    static void SetDailyPuzzleTileFirst();
    // A piece beside a revealed letter of an unfound word; `show` pops it in at once.
    static void SetDailyPuzzleTile(bool show);
    static void DecideAndShowGameplayNotifications();
    static bool DecideAndShowGameplayTutorials();
    static bool DecideAndShowTournamentTutorial();
    static bool DecideAndShowWelcomeGiftScreen();
    static bool DecideAndShowBonusWordTutorial();
    static bool DecideAndShowWeeklyEventTutorial();
    static bool DecideAndShowAvatarEventTutorial();

    // The tournament's collectables.
    static Engine::Task<void> OnWordFound(PuzzleWord word);
    static Engine::Task<void> OnExtraWordFound(std::u16string word);
    // A collectable grows out of the tile with the level's running count, counts it up with
    // a "+1" rising above it and flies off; `totalCollectableCount` is the count before it.
    static Engine::GameObject* AnimateTournamentCollectable(Engine::Vector3 position, int totalCollectableCount);
    // Where a collectable flies: two tile widths up and 1.2 widths toward the board's middle
    // line (to the right from the line itself).
    static Engine::Vector3 TournamentCollectableTarget(Engine::Vector3 from, float tileWidth);
    static constexpr float kCollectableFlightSeconds = 0.8f;
    static constexpr const char* kTournamentBurstName = "TournamentCollectableBurst";
    // The tile of a word's middle letter (the first of two for an even length).
    static int MiddleIndex(int length) { return (length - 1) / 2; }

private:
    static void TypeTiles(const std::vector<PuzzleTile2D*>& tiles, TileType type, bool show);
};

}  // namespace Board::Extras
