#pragma once
// The daily puzzle's stored state, in the preferences store:
//  - the month state: per day of a month, the pieces collected in that day's puzzle (0 for a
//    day not solved), as comma-separated counts, day 1 first;
//  - the free days: past days the player has paid for;
//  - the frame gifts: which of a month's four gifts were claimed;
//  - the collected artworks, in the order collected, joined by "#".
//
// The month state's key carries the full year, so a month two years ago is a month of its
// own. States saved under the older key form (the year's parity in place of the year) are
// still read: the first read of a month without a full-year state takes over the parity
// state when that month is the latest of its parity up to today, and the parity key goes.

#include "engine/system/DateTime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DailyPuzzle {

// A day's piece as the state needs it: its date and the pieces its puzzle collected.
struct PieceDay {
    Engine::DateTime DateTime;
    int collectedPuzzlePieces = 0;
};

class FrameDailyPuzzlePiecesStateManager {
public:
    static constexpr const char* DAILY_PUZZLE_STATE_PREF_KEY_PREFIX = "DailyPuzzleStatePrefKeyOf";
    static constexpr const char* DAILY_PUZZLE_STATE_ISFREE_PREF_KEY_PREFIX = "Daily_Puzzle_State_IsFree_Pref_Key";
    static constexpr const char* kStateLogPrefix = "TEST DAİLY: ";

    // "DailyPuzzleStatePrefKeyOf_{year}_{month}"; the older form passed the year modulo 2.
    static std::string GetDailyPuzzlePrefKey(int year, int month);
    // The state of the date's month: the stored counts (as many as were stored), or one 0 per
    // day of the month when nothing readable is stored.
    static std::vector<int> GetState(Engine::DateTime monthDateTime);
    // Stores the piece's count for its day (a shorter stored list is padded with zeros to the
    // month's length first) and returns the month's list as stored.
    static std::vector<int> SetState(const PieceDay& piece);
    static void SaveState(const std::string& key, const std::vector<int>& states);
    // "Daily_Puzzle_State_IsFree_Pref_Key_MM/dd/yyyy".
    static std::string FreeDayKey(Engine::DateTime date);
    static bool IsFree(const PieceDay& piece);
    static void MakeFree(const PieceDay& piece);
    // Whether the date's day has pieces in its month state; a day the stored list does not
    // reach reads as not solved.
    static bool IsTodaysDailyPuzzleSolved(Engine::DateTime dateTime);

    // The stored text of a month state as counts; none when a piece is not a whole number.
    static std::optional<std::vector<int>> ParseState(std::string_view text);
    // The daily puzzle's "now": the network clock, unless a test sets it.
    static Engine::DateTime Today();
    static void SetTodayForTests(std::optional<Engine::DateTime> today);
};

class FrameGiftStateManager {
public:
    static constexpr const char* DAILY_PUZZLE_STATE_PREF_KEY_PREFIX = "DailyPuzzleGiftStatePrefKeyOf";
    static constexpr const char* kIsClaimedLog = "{0} icin {1}";
    static constexpr const char* kSetClaimedLog = "{0} icin setliyoruz {1}";

    static std::string GetDailyPuzzlePrefKey(int year, int month, int giftNumber);
    static bool IsClaimed(int year, int month, int giftNumber);
    static void SetClaimed(int year, int month, int giftNumber, bool isClaimed);
};

}  // namespace DailyPuzzle

class ArtworkStateManager {
public:
    // (sic) the key has always been spelt without the t.
    static constexpr const char* ARTWORK_STATE_PREF_KEY = "Arwork_State_Pref_Key";

    static std::vector<std::string> collectedArtworks;

    static const std::vector<std::string>& GetArtworkState();
    static void SetArtworkState(const std::string& artworkName);
    static void SaveArtworkState();
    // "Artwork_{full year}_{month}".
    static std::string ArtworkName(int year, int month);
};
