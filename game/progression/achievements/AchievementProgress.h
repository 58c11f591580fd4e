#pragma once
// The achievement counters in the preferences store; every change is saved at once. The
// completed-level count is not kept here: it is the game's stored completed-level counter.

#include "game/progression/achievements/AchievementType.h"

#include <string>
#include <string_view>

class AchievementProgress {
public:
    static constexpr const char* PuzzleWordsKey = "ACH_PUZZLE_WORDS";
    static constexpr const char* ExtraWordsKey = "ACH_EXTRA_WORDS";
    static constexpr const char* DailyPuzzlesKey = "ACH_DAILY_PUZZLES";
    static constexpr const char* RaceWinsKey = "ACH_RACE_WINS";
    static constexpr const char* LastRaceMatchIdKey = "ACH_LAST_RACE_MATCH_ID";
    static constexpr const char* UnlockSentPrefix = "ACH_SENT_";

    static int PuzzleWords();
    static int ExtraWords();
    static int DailyPuzzles();
    static int RaceWins();

    // Adds a positive amount to a counter; 0 or less changes nothing.
    static void Add(const std::string& key, int amount);
    static void AddPuzzleWords(int amount) { Add(PuzzleWordsKey, amount); }
    static void AddExtraWords(int amount) { Add(ExtraWordsKey, amount); }
    static void AddDailyPuzzle() { Add(DailyPuzzlesKey, 1); }
    static void AddRaceWin() { Add(RaceWinsKey, 1); }

    // Only the last counted match is remembered; an empty id is never "already counted".
    static bool IsRaceAlreadyCounted(std::string_view matchId);
    static void MarkRaceCounted(std::string_view matchId);

    static bool IsUnlockSent(AchievementType type);
    static void MarkUnlockSent(AchievementType type);

    // Deletes every counter and flag (the service keeps what it already unlocked).
    static void ResetAll();

    static std::string UnlockSentKey(AchievementType type);
};
