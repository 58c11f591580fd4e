#pragma once
// The saved progress of the level in play: which words are found and which single letters the
// boosters have revealed. It is written to the preferences store after every change and read
// back when the grid of a level is built, so a level left at any moment resumes where it was.
// Regular levels (hard ones included) and the daily puzzle keep separate progress; the daily
// progress counts only for the date of the daily puzzle it was saved in. At the end of a level
// the progress is cleared and the completion recorded: the stored completed-level counter and
// score for a regular level, the analytics event for a daily puzzle.
//
// Stored forms:
//   progress text  the entries in order, joined by "-": a found word as "CAT:", a word with
//                  revealed letters as "DOG:0,2" (CAT:-DOG:0,2); no progress is the empty text.
//   daily date     the daily puzzle's date as "yyyy-MM-dd". Texts saved in the older culture
//                  form "MM/dd/yyyy" (the slash being the culture's date separator) still match
//                  their date, so nothing saved before is lost.
//
// Which keys apply follows PuzzleMetaData::CurrentPuzzleType. All operations are class-wide and
// run on the main thread; a failure is logged and the feature goes on with its default.

#include "engine/core/Event.h"
#include "engine/system/DateTime.h"
#include "game/core/data/PuzzleType.h"
#include "game/puzzle/model/PuzzleWord.h"
#include "game/puzzle/progress/PuzzleStateMap.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Stored progress text that does not read (a letter index that is not a number, a word twice).
class ProgressFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A grid tile as the letter boosters hand it over: the words through the tile, the first being
// the one that comes first in the puzzle's word list, and the tile's letter index in each.
template <typename Tile>
concept RevealedLetterTile = requires(const Tile& tile) {
    { tile.puzzleWordStrings.empty() } -> std::convertible_to<bool>;
    { tile.characterIndexes.empty() } -> std::convertible_to<bool>;
    { tile.puzzleWordStrings.front() } -> std::convertible_to<std::u16string_view>;
    { tile.characterIndexes.front() } -> std::convertible_to<int32_t>;
};

class PuzzleStateManager {
public:
    static constexpr const char* PUZZLE_STATE_PREF_KEY = "Puzzle_State_Pref_Key";
    static constexpr const char* DAILY_PUZZLE_STATE_PREF_KEY = "Daily_Puzzle_State_Pref_Key";
    // The pending-prize slot of the gift a completed level made due (its level index), kept
    // until the level end grants it (or the next start does).
    static constexpr const char* kBlockGiftSlot = "block_gift";
    static constexpr const char* kCompletionKillPoint = "level:completed";
    // The completion is on disk and the level end has not begun.
    static constexpr const char* kCompletionSavedKillPoint = "level:saved";
    static constexpr const char* DAILY_PUZZLE_STATE_DATETIME_PREF_KEY = "Daily_Puzzle_State_Datetime_Pref_Key";
    static constexpr const char* PUZZLE_STATE_COLLECTED_PUZZLE_PIECES_PREF_KEY =
        "Puzzle_State_Collected_Puzzle_Pieces_Pref_Key";

    static constexpr char16_t kEntrySeparator = u'-';
    static constexpr char16_t kWordSeparator = u':';
    static constexpr char16_t kLetterSeparator = u',';
    static constexpr const char* kDailyDateFormat = "yyyy-MM-dd";

    // What the progress uses of the board and the daily puzzle screen. Their managers install
    // these when they are made; one left unset counts as 0, an empty list or nothing to do.
    // The selected daily date comes from PuzzleMetaData::Services().selectedDailyDate.
    struct Neighbours {
        std::function<int32_t()> collectedPuzzlePieces;     // DailyPuzzleScreenManager.collectedPuzzlePieces
        std::function<int32_t()> extraWordCount;            // ExtraWordButton.extraWords, its count
        std::function<void()> resetExtraWordList;           // ExtraWordButton.ResetExtraWordListInPlayerPref
        std::function<void(int32_t)> sendAdjustReachEvent;  // AdjustEventController.SendAdjustReachEvent
        // PiggyBankController: stores a regular level's coins in an open piggy bank.
        std::function<void()> fillPiggyBank;
        // DailyPuzzleScreenManager: stores the solved day and what it pays, inside the
        // completion's transaction.
        std::function<void()> recordSolvedDailyPuzzle;
    };
    static Neighbours& Services();

    // What other features store as part of a level's completion (its event pieces, a piggy
    // bank's fill): raised inside the completion's transaction, after the level is counted,
    // with the finished level's type. A feature subscribes and writes what the level earned
    // there, so it is on disk with the completion or not at all; the level end only shows it.
    static Engine::Event<PuzzleType>& CompletionContributors();

    // The class-wide progress of the level in play.
    static PuzzleStateMap& foundPuzzleWords();

    // Records the word as found (in its place, or at the end), then saves.
    static void SetPuzzleState(const PuzzleWord& puzzleWord);
    // Records each word as found, then saves once.
    static void SetPuzzleState(const std::vector<PuzzleWord>& multipleTiles);
    // Records one revealed letter under the tile's first word, then saves. A tile whose first
    // word is already found (every letter of it shows) is refused with an error, unsaved.
    template <RevealedLetterTile Tile>
    static void SetPuzzleState(const Tile& randomTile) {
        if (RecordTile(randomTile)) SavePuzzleState();
    }
    template <RevealedLetterTile Tile>
    static void SetPuzzleState(const Tile* randomTile) {
        if (randomTile) SetPuzzleState(*randomTile);
    }
    // The same for each tile in order, then saves once. A refused tile is left out with its
    // error and the others are recorded and saved: failing the whole list before the save
    // would leave the letters the booster did reveal unsaved, to be lost if the game stops.
    template <typename Tile>
    static void SetPuzzleState(const std::vector<Tile>& multipleTiles) requires RevealedLetterTile<Tile> ||
        RevealedLetterTile<std::remove_pointer_t<Tile>> {
        bool recorded = false;
        for (const Tile& tile : multipleTiles) {
            if constexpr (std::is_pointer_v<Tile>) {
                recorded |= tile && RecordTile(*tile);
            } else {
                recorded |= RecordTile(tile);
            }
        }
        if (recorded) SavePuzzleState();
    }

    // Reads the progress of the current puzzle type into a new class-wide map and returns it.
    // Malformed stored progress reads as no progress, with the error logged.
    static const PuzzleStateMap& GetPuzzleState();
    // The stored collected pieces when the stored daily date is the selected daily puzzle's,
    // else 0.
    static int32_t GetCollectedPuzzlePieces();
    // Empties the map and the regular level's stored progress, and flushes the store.
    static void ResetRegularPuzzleState();
    // Empties the map and the stored progress of the given puzzle type (for a daily puzzle also
    // its collected pieces; its date stays), and flushes the store. The grid calls it when the
    // saved progress names a word its puzzle does not have.
    static void ResetPuzzleState(PuzzleType type);
    // Ends the level in play: clears the progress and the extra words, and records the
    // completion (counter, reach event and score for a regular level; the analytics event for
    // a daily puzzle).
    static void SetPuzzleStateAfterLevelFinish();

    // The formats, one function each.
    static std::u16string ToProgressText(const PuzzleStateMap& map);
    // Throws ProgressFormatError for a letter index that is not a decimal number or a word
    // named twice; pieces with more than one colon are skipped.
    static PuzzleStateMap ParseProgressText(std::u16string_view text);
    // "yyyy-MM-dd".
    static std::string DailyDateText(Engine::DateTime date);
    // Whether a stored date text names the calendar day of `date`: the form above, or the
    // older "MM/dd/yyyy" with any culture's date separator in place of the slashes.
    static bool IsSameDailyDate(std::string_view stored, Engine::DateTime date);

private:
    template <RevealedLetterTile Tile>
    static bool RecordTile(const Tile& tile) {
        if (tile.puzzleWordStrings.empty() || tile.characterIndexes.empty()) return RecordLetter(std::nullopt, 0);
        return RecordLetter(std::u16string_view(tile.puzzleWordStrings.front()),
                            static_cast<int32_t>(tile.characterIndexes.front()));
    }
    // Appends the index to the word's letters; false (logged) for a found word or no word.
    static bool RecordLetter(std::optional<std::u16string_view> word, int32_t index);
    static void SavePuzzleState();
    static PuzzleType CurrentPuzzleType();
    static std::optional<Engine::DateTime> SelectedDailyDate();
};
