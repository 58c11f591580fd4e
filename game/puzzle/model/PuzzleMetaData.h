#pragma once
// The holder of the puzzle in play. It decides whether the next regular level is a regular or
// a hard puzzle, asks the provider manager for it, keeps an independent copy as the current
// puzzle and sets the level colour; it also loads the daily puzzle of the selected day. The
// grid, the plate, the word judging, the boosters, the saved progress and the level end read
// the current puzzle here.

#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/system/DateTime.h"
#include "game/core/data/PuzzleType.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/puzzle/model/Puzzle.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// A level start that found no puzzle (a missing ready-made puzzle, a daily puzzle without
// words or no selected day); the level start reports it.
class MissingPuzzleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PuzzleMetaData : public SingletonBehaviour<PuzzleMetaData> {
public:
    // The section 0 colour of the travel book, until a level sets its own.
    static constexpr Engine::Color kStartLevelColor{0.0f, 38.0f / 255.0f, 226.0f / 255.0f, 1.0f};
    static constexpr int32_t kDefaultAllPuzzleCount = 2340;

    // The puzzle in play, owned by this holder and replaced at every level start; null before
    // the first.
    std::shared_ptr<Puzzle> currentPuzzle;
    PuzzleType CurrentPuzzleType = PuzzleType::RegularPuzzle;
    Engine::Color levelColor = kStartLevelColor;
    // The number of counted regular levels of the game's content.
    int32_t AllPuzzleCount = kDefaultAllPuzzleCount;

    // What a level start uses of the board and the travel book. Their managers install these;
    // one left unset is skipped (a missing daily selection ends a daily start with an error).
    struct LevelServices {
        std::function<Engine::Color()> getSectionColor;         // LevelMenuInfoHolder.GetSectionColor
        std::function<void()> setLineGradient;                 // LineManager.SetLineGradient
        std::function<void()> initExtraWordsForLevel;          // ExtraWordButton.InitForLevel
        std::function<std::optional<Engine::DateTime>()> selectedDailyDate;  // the daily puzzle screen's day
    };
    static LevelServices& Services();

    // Makes the next regular (or hard) level the current puzzle. Throws when there is no
    // puzzle: the caller's level start ends.
    void SetPuzzle();
    // Makes the daily puzzle of the selected day the current puzzle; its plate shows exactly
    // the letters of its first word. The level colour is left as it is.
    void SetDailyPuzzle();

    // Whether the next level is hard: level HighestPuzzleIndex + 1, or + 2 from the level end
    // (the counter still excludes the level just completed).
    bool IsPuzzleHard(bool fromLevelEnd) const;
    int32_t GetHardPuzzleNumber() const;
    // The provider's regular puzzle of the next level / of a 1-based level, not copied.
    std::shared_ptr<const Puzzle> GetRegularPuzzleToInstantiate() const;
    std::shared_ptr<const Puzzle> GetRegularPuzzleToInstantiate(int32_t puzzleNumber) const;
    // The player has completed all counted levels.
    bool IsMasterPuzzle() const;

private:
    static int32_t HighestPuzzleIndex();
    void AfterPuzzleSet();
};

// Adds the holder to its object; in the main scene it comes after GameDataController and the
// puzzle provider manager.
void AddPuzzleMetaData(Engine::GameObject* object);
