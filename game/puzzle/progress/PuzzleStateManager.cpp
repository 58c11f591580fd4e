/*
 * Keeps the found words and revealed letters of the level in play in one class-wide map and
 * mirrors them to PlayerPrefs as text. Changes go into the map first and SavePuzzleState then
 * writes it whole; GetPuzzleState goes the other way and replaces the map with what was stored.
 * The current puzzle type picks the keys: a daily puzzle also stores its date and collected
 * pieces, and its progress counts only for that date. Finishing a level clears the progress and
 * records the completion in one transaction.
 */
#include "game/puzzle/progress/PuzzleStateManager.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/grants/Grants.h"
#include "game/core/grants/KillPoints.h"
#include "game/core/data/GameDataController.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <fmt/format.h>

#include <optional>

namespace {

using Engine::PlayerPrefs;

// Class-wide, for the run of the engine.
Engine::WorldLocal<PuzzleStateMap> s_map;
// Hooks into neighbouring systems; each may be unset and is tested before it is called.
Engine::WorldLocal<PuzzleStateManager::Neighbours> s_neighbours;
// Listeners run while the completion transaction is still open, so their preference writes belong
// to the same commit.
Engine::WorldLocal<Engine::Event<PuzzleType>> s_contributors;

constexpr const char* kFoundWordLetterError = "PuzzleStateManager: {} is found; no letter of it can be revealed";
constexpr const char* kNoWordLetterError = "PuzzleStateManager: a revealed tile belongs to no word";

// Reads exactly `count` digits and moves `at` only on success. From "2024-05" at 0 with a count of
// 4 it gives 2024 and leaves `at` on the dash. The length test comes first, so the loop cannot run
// past the text.
bool ReadDigits(std::string_view text, size_t& at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

PuzzleStateManager::Neighbours& PuzzleStateManager::Services() { return *s_neighbours; }

Engine::Event<PuzzleType>& PuzzleStateManager::CompletionContributors() { return *s_contributors; }

PuzzleStateMap& PuzzleStateManager::foundPuzzleWords() { return *s_map; }

// An entry without a list is a found word; a list holds the revealed letters of an unfinished one.
// CAT found gives "CAT:", and DOG with letters 0 and 2 gives "DOG:0,2".
std::u16string PuzzleStateManager::ToProgressText(const PuzzleStateMap& map) {
    std::u16string text;
    for (const auto& [word, letters] : map.Entries()) {
        if (!text.empty()) text.push_back(kEntrySeparator);
        text += word;
        text.push_back(kWordSeparator);
        if (!letters) continue;
        // "CAT:" reads back as found, so a list without letters is written "CAT:,".
        if (letters->empty()) text.push_back(kLetterSeparator);
        for (size_t i = 0; i < letters->size(); ++i) {
            if (i > 0) text.push_back(kLetterSeparator);
            text += Engine::Strings::ToUtf16(std::to_string((*letters)[i]));
        }
    }
    return text;
}

// Reverses ToProgressText. Empty pieces are dropped, so "CAT:" has one part and reads as found,
// while "CAT:," has two and reads as an empty list. A piece with no parts or more than two is
// skipped; a bad index or a repeated word throws, and GetPuzzleState then drops the whole text.
PuzzleStateMap PuzzleStateManager::ParseProgressText(std::u16string_view text) {
    PuzzleStateMap map;
    for (std::u16string_view piece : Engine::Strings::SplitDroppingEmpty(text, kEntrySeparator)) {
        std::vector<std::u16string_view> parts = Engine::Strings::SplitDroppingEmpty(piece, kWordSeparator);
        if (parts.empty() || parts.size() > 2) continue;
        std::u16string_view word = parts[0];
        PuzzleStateMap::Letters letters;
        if (parts.size() == 2) {
            // The list must exist even if no number follows, because an absent list means found.
            letters.emplace();
            for (std::u16string_view number : Engine::Strings::SplitDroppingEmpty(parts[1], kLetterSeparator)) {
                std::string utf8 = Engine::Strings::ToUtf8(number);
                std::optional<int> index = Engine::Strings::ParseInt(utf8);
                if (!index) throw ProgressFormatError(fmt::format("'{}' is not a letter index", utf8));
                // An index outside the word would name a tile the grid does not have.
                if (*index < 0 || static_cast<size_t>(*index) >= word.size()) {
                    // For CAT the indexes 0 to 2 pass, and "CAT:3" ends here.
                    throw ProgressFormatError(
                        fmt::format("letter {} is outside the word {}", *index, Engine::Strings::ToUtf8(word)));
                }
                letters->push_back(*index);
            }
        }
        if (!map.Add(word, std::move(letters))) {
            throw ProgressFormatError(fmt::format("the word {} is named twice", Engine::Strings::ToUtf8(word)));
        }
    }
    return map;
}

std::string PuzzleStateManager::DailyDateText(Engine::DateTime date) { return date.ToString(kDailyDateFormat); }

// Accepts two spellings of the stored date: both "2024-05-07" and "05/07/2024" match 7 May 2024.
// Text in neither form, the empty text included, gives false, which callers take as no progress
// for that day.
bool PuzzleStateManager::IsSameDailyDate(std::string_view stored, Engine::DateTime date) {
    int year = 0, month = 0, day = 0;
    size_t at = 0;
    // yyyy-MM-dd
    if (ReadDigits(stored, at, 4, year) && at < stored.size() && stored[at] == '-' &&
        ReadDigits(stored, ++at, 2, month) && at < stored.size() && stored[at] == '-' &&
        ReadDigits(stored, ++at, 2, day) && at == stored.size()) {
        // A text that fits the first form completely is decided here; the second form is not
        // tried.
        return year == date.Year() && month == date.Month() && day == date.Day();
    }
    // MM{separator}dd{separator}yyyy, the separator being the same text of non-digits twice.
    at = 0;
    if (!ReadDigits(stored, at, 2, month)) return false;
    size_t separatorStart = at;
    while (at < stored.size() && !IsDigit(stored[at])) ++at;
    // The separator may be longer than one character: in "05. 07. 2024" it is a dot and a space.
    std::string_view separator = stored.substr(separatorStart, at - separatorStart);
    if (separator.empty() || !ReadDigits(stored, at, 2, day)) return false;
    // `at` never exceeds the text's size, so substr cannot throw; at the end it gives an empty
    // view, which differs from the non-empty separator.
    if (stored.substr(at, separator.size()) != separator) return false;
    at += separator.size();
    // Anything after the year, such as a time of day, makes the text invalid.
    if (!ReadDigits(stored, at, 4, year) || at != stored.size()) return false;
    return year == date.Year() && month == date.Month() && day == date.Day();
}

PuzzleType PuzzleStateManager::CurrentPuzzleType() { return PuzzleMetaData::instance()->CurrentPuzzleType; }

// An unset hook and a day not yet chosen look the same to the callers: no date.
std::optional<Engine::DateTime> PuzzleStateManager::SelectedDailyDate() {
    const auto& selected = PuzzleMetaData::Services().selectedDailyDate;
    return selected ? selected() : std::nullopt;
}

// The whole map is written each time, under the keys of the current puzzle type. A failure is
// logged and not passed on, so play continues with the map in memory.
void PuzzleStateManager::SavePuzzleState() {
    try {
        std::string text = Engine::Strings::ToUtf8(ToProgressText(*s_map));
        if (CurrentPuzzleType() == PuzzleType::DailyPuzzle) {
            PlayerPrefs::SetString(DAILY_PUZZLE_STATE_PREF_KEY, text);
            const auto& pieces = s_neighbours->collectedPuzzlePieces;
            PlayerPrefs::SetInt(PUZZLE_STATE_COLLECTED_PUZZLE_PIECES_PREF_KEY, pieces ? pieces() : 0);
            std::optional<Engine::DateTime> date = SelectedDailyDate();
            if (!date) Engine::Log::Error("PuzzleStateManager: saving a daily puzzle with no selected date");
            // Without a date the empty text is stored. IsSameDailyDate refuses it, so progress
            // saved this way is not loaded for any day.
            PlayerPrefs::SetString(DAILY_PUZZLE_STATE_DATETIME_PREF_KEY, date ? DailyDateText(*date) : std::string());
        } else {
            PlayerPrefs::SetString(PUZZLE_STATE_PREF_KEY, text);
        }
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("PuzzleStateManager: the progress was not saved: {}", e.what());
    }
}

void PuzzleStateManager::SetPuzzleState(const PuzzleWord& puzzleWord) {
    // An entry with no list marks the whole word as found.
    s_map->Set(puzzleWord.word, std::nullopt);
    SavePuzzleState();
}

// The save comes once, after the last word, instead of once per word.
void PuzzleStateManager::SetPuzzleState(const std::vector<PuzzleWord>& multipleTiles) {
    for (const PuzzleWord& word : multipleTiles) s_map->Set(word.word, std::nullopt);
    SavePuzzleState();
}

// Changes only the map; the letter reaches the preferences with the next SavePuzzleState.
// Revealing letter 0 of CAT and then letter 2 makes the list {0}, then {0, 2}. False means nothing
// was recorded: the tile has no word or the word is already found.
bool PuzzleStateManager::RecordLetter(std::optional<std::u16string_view> word, int32_t index) {
    if (!word) {
        Engine::Log::Error(kNoWordLetterError);
        return false;
    }
    // Two kinds of absence differ here: a null pointer means the word has no entry yet, while an
    // entry without a list means it is found. The pointer has to be tested first.
    PuzzleStateMap::Letters* letters = s_map->Find(*word);
    if (!letters) {
        s_map->Set(*word, std::vector<int32_t>{index});
    } else if (!letters->has_value()) {
        Engine::Log::ErrorF(kFoundWordLetterError, Engine::Strings::ToUtf8(*word));
        return false;
    } else {
        (*letters)->push_back(index);
    }
    return true;
}

// Reloads the class-wide map and returns a reference to it, so later changes show through the
// result. Unreadable progress is logged and leaves an empty map, so the level starts afresh.
const PuzzleStateMap& PuzzleStateManager::GetPuzzleState() {
    try {
        std::string stored;
        if (CurrentPuzzleType() == PuzzleType::DailyPuzzle) {
            std::optional<Engine::DateTime> date = SelectedDailyDate();
            // If the stored date is another day's, `stored` stays empty and the selected day
            // starts without progress.
            if (date && IsSameDailyDate(PlayerPrefs::GetString(DAILY_PUZZLE_STATE_DATETIME_PREF_KEY), *date)) {
                stored = PlayerPrefs::GetString(DAILY_PUZZLE_STATE_PREF_KEY);
            }
        } else {
            stored = PlayerPrefs::GetString(PUZZLE_STATE_PREF_KEY);
        }
        *s_map = PuzzleStateMap();
        // The map is emptied beforehand, so with nothing stored the words of an earlier level do
        // not carry over.
        if (!stored.empty()) *s_map = ParseProgressText(Engine::Strings::ToUtf16(stored));
    } catch (const std::exception& e) {
        *s_map = PuzzleStateMap();
        Engine::Log::Error(e.what());
    }
    return *s_map;
}

// Uses the same date test as the progress text, so pieces collected on another day count as 0.
int32_t PuzzleStateManager::GetCollectedPuzzlePieces() {
    std::optional<Engine::DateTime> date = SelectedDailyDate();
    if (!date || !IsSameDailyDate(PlayerPrefs::GetString(DAILY_PUZZLE_STATE_DATETIME_PREF_KEY), *date)) return 0;
    return PlayerPrefs::GetInt(PUZZLE_STATE_COLLECTED_PUZZLE_PIECES_PREF_KEY, 0);
}

void PuzzleStateManager::ResetRegularPuzzleState() {
    *s_map = PuzzleStateMap();
    PlayerPrefs::SetString(PUZZLE_STATE_PREF_KEY, "");
    PlayerPrefs::Save();
}

void PuzzleStateManager::ResetPuzzleState(PuzzleType type) {
    if (type == PuzzleType::RegularPuzzle) {
        ResetRegularPuzzleState();
        return;
    }
    *s_map = PuzzleStateMap();
    // The stored date stays as it is; for that day the empty text then loads as no progress.
    PlayerPrefs::SetString(DAILY_PUZZLE_STATE_PREF_KEY, "");
    PlayerPrefs::SetInt(PUZZLE_STATE_COLLECTED_PUZZLE_PIECES_PREF_KEY, 0);
    PlayerPrefs::Save();
}

// Clears the progress, runs the writes of the puzzle type, lets the contributors add theirs, then
// commits. The two try blocks log standard exceptions, so the commit is still reached and keeps
// what was written before such a failure.
void PuzzleStateManager::SetPuzzleStateAfterLevelFinish() {
    *s_map = PuzzleStateMap();
    // The completion is one transaction on disk before the level end begins: the cleared
    // progress with the new count (or the solved day), and a gift the level makes due.
    PlayerPrefs::Transaction completion;
    if (const auto& reset = s_neighbours->resetExtraWordList) reset();
    // Stays empty if reading the type throws; the contributors are then not called, as there is no
    // type to give them.
    std::optional<PuzzleType> type;
    try {
        type = CurrentPuzzleType();
        if (*type == PuzzleType::DailyPuzzle) {
            PlayerPrefs::SetString(DAILY_PUZZLE_STATE_PREF_KEY, "");
            PlayerPrefs::SetInt(PUZZLE_STATE_COLLECTED_PUZZLE_PIECES_PREF_KEY, 0);
            if (const auto& record = s_neighbours->recordSolvedDailyPuzzle) record();
            FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_dailypuzzle_solved);
        } else {
            PlayerPrefs::SetString(PUZZLE_STATE_PREF_KEY, "");
            if (const auto& piggy = s_neighbours->fillPiggyBank) piggy();
            auto gameData = GameDataController::instance();
            // Read before the increase, so the gift test and the pending gift both use the index
            // without this level.
            const int completed = gameData->HighestPuzzleIndex;
            // Raises only the stored count. IsPuzzleHard(true) relies on the value in memory
            // staying behind and adds 2 for the same reason.
            gameData->IncreaseHighestPuzzleIndexOnlyPlayerPrefs();
            if (GameDataController::GiftLevelIndexInfoOf(completed).isFinish())
                Lexora::Grants::SetPending(kBlockGiftSlot, std::to_string(completed));
            // The counter in memory still excludes this level: + 2 is the level that comes next.
            if (const auto& reach = s_neighbours->sendAdjustReachEvent) reach(gameData->HighestPuzzleIndex + 2);
            const std::shared_ptr<Puzzle>& puzzle = PuzzleMetaData::instance()->currentPuzzle;
            // A missing puzzle costs only the score: the raised count and a due gift are already
            // written, and the commit below keeps them.
            if (!puzzle) throw std::runtime_error("no current puzzle to score");
            const auto& extraWords = s_neighbours->extraWordCount;
            // Each extra word adds one point: a puzzle score of 12 with 3 extra words stores 15.
            // An unset hook adds nothing.
            gameData->SetScoreOnlyPlayerPrefs(puzzle->GetScore() + (extraWords ? extraWords() : 0));
        }
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("PuzzleStateManager: finishing the level failed: {}", e.what());
    }
    // This block stands apart so that contributors still run when the steps above failed after the
    // type was known.
    try {
        if (type) s_contributors->Invoke(*type);
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("PuzzleStateManager: a completion contributor failed: {}", e.what());
    }
    // The two points stand on either side of the commit: at the first the disk still holds the
    // state before the completion, at the second it holds all of it.
    Lexora::KillPoints::At(kCompletionKillPoint);
    completion.Commit();
    Lexora::KillPoints::At(kCompletionSavedKillPoint);
}
