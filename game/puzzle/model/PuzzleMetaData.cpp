/*
 * Picks the puzzle for a level start, by the highest puzzle index or by the selected day, and
 * places a copy in currentPuzzle. Both setters set the puzzle type first and replace currentPuzzle
 * only once a puzzle has been found, so a throw leaves the earlier puzzle in place under the new
 * type. The installed hooks run last, when the new puzzle can already be read.
 */
#include "game/puzzle/model/PuzzleMetaData.h"

#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "game/core/data/GameDataController.h"
#include "game/puzzle/model/HardLevelRule.h"
#include "game/puzzle/model/PuzzleProviderManager.h"

#include <fmt/format.h>

namespace {
Engine::WorldLocal<PuzzleMetaData::LevelServices> s_services;

Lexora::PuzzleProviderManager& Provider() { return *Lexora::PuzzleProviderManager::instance(); }
}  // namespace

PuzzleMetaData::LevelServices& PuzzleMetaData::Services() { return *s_services; }

int32_t PuzzleMetaData::HighestPuzzleIndex() { return GameDataController::instance()->HighestPuzzleIndex; }

bool PuzzleMetaData::IsPuzzleHard(bool fromLevelEnd) const {
    // The index is widened before the addition, so it cannot overflow. With an index of 9 the next
    // level is 10; at the end of level 10 the index is still 9, so the next one is 9 + 2 = 11.
    const int64_t level = static_cast<int64_t>(HighestPuzzleIndex()) + (fromLevelEnd ? 2 : 1);
    return HardLevelRule::Current().IsHard(level);
}

// HardNumber receives the bare index, while IsHard receives the number of a level to play.
int32_t PuzzleMetaData::GetHardPuzzleNumber() const { return HardLevelRule::Current().HardNumber(HighestPuzzleIndex()); }

std::shared_ptr<const Puzzle> PuzzleMetaData::GetRegularPuzzleToInstantiate() const {
    return GetRegularPuzzleToInstantiate(HighestPuzzleIndex() + 1);
}

std::shared_ptr<const Puzzle> PuzzleMetaData::GetRegularPuzzleToInstantiate(int32_t puzzleNumber) const {
    return Provider().GetPuzzle(puzzleNumber);
}

// With 2340 counted levels, an index of 2339 gives false because level 2340 is still to be played;
// 2340 gives true.
bool PuzzleMetaData::IsMasterPuzzle() const { return HighestPuzzleIndex() >= AllPuzzleCount; }

void PuzzleMetaData::SetPuzzle() {
    CurrentPuzzleType = PuzzleType::RegularPuzzle;
    const int32_t level = HighestPuzzleIndex() + 1;
    std::shared_ptr<const Puzzle> puzzle;
    if (IsPuzzleHard(false)) {
        const int32_t number = GetHardPuzzleNumber();
        puzzle = Provider().GetHardPuzzle(number);
        // The message carries both numbers because a hard puzzle is looked up by its hard number,
        // not by its level.
        if (!puzzle) throw MissingPuzzleError(fmt::format("No puzzle for hard level {} (level {})", number, level));
    } else {
        puzzle = GetRegularPuzzleToInstantiate();
        if (!puzzle) throw MissingPuzzleError(fmt::format("No puzzle for level {}", level));
    }
    // Copying the record copies its words, so marking words found leaves the provider's own
    // puzzle as it was.
    currentPuzzle = std::make_shared<Puzzle>(*puzzle);
    // Without the hook the previous colour stays. The colour is set before AfterPuzzleSet so that
    // the hooks there can already find the new one.
    if (const auto& sectionColor = Services().getSectionColor) levelColor = sectionColor();
    AfterPuzzleSet();
}

void PuzzleMetaData::SetDailyPuzzle() {
    CurrentPuzzleType = PuzzleType::DailyPuzzle;
    const auto& selected = Services().selectedDailyDate;
    std::optional<Engine::DateTime> date = selected ? selected() : std::nullopt;
    if (!date) throw MissingPuzzleError("No daily puzzle is selected");
    // The day of the year is the key, so 1 March asks for puzzle 60 in a common year and 61 in a
    // leap year.
    const int32_t day = date->DayOfYear();
    std::shared_ptr<const Puzzle> puzzle = Provider().GetDailyPuzzle(day);
    if (!puzzle) throw MissingPuzzleError(fmt::format("No daily puzzle for day {}", day));
    // The copy below takes front() of the words, which is undefined on an empty list.
    if (puzzle->puzzleWords.empty()) throw MissingPuzzleError(fmt::format("The daily puzzle of day {} has no words", day));
    auto copy = std::make_shared<Puzzle>(*puzzle);
    // The plate of a daily puzzle shows exactly the letters of its first word.
    copy->letters = copy->puzzleWords.front().word;
    currentPuzzle = std::move(copy);
    AfterPuzzleSet();
}

void PuzzleMetaData::AfterPuzzleSet() {
    if (const auto& gradient = Services().setLineGradient) gradient();
    if (const auto& extraWords = Services().initExtraWordsForLevel) extraWords();
}

void AddPuzzleMetaData(Engine::GameObject* object) { object->AddComponent<PuzzleMetaData>(); }
