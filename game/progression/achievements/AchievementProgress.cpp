/*
 * Keeps the achievement counters, the last counted race and the sent flags as separate preference
 * entries. AchievementEventHandler adds to a counter and then reads it back through the getters,
 * so no copy is held in memory here.
 */
#include "game/progression/achievements/AchievementProgress.h"

#include "engine/prefs/PlayerPrefs.h"

using Engine::PlayerPrefs;

int AchievementProgress::PuzzleWords() { return PlayerPrefs::GetInt(PuzzleWordsKey, 0); }
int AchievementProgress::ExtraWords() { return PlayerPrefs::GetInt(ExtraWordsKey, 0); }
int AchievementProgress::DailyPuzzles() { return PlayerPrefs::GetInt(DailyPuzzlesKey, 0); }
int AchievementProgress::RaceWins() { return PlayerPrefs::GetInt(RaceWinsKey, 0); }

// A missing key reads as 0, so the first add creates the counter; a stored 39 plus 1 becomes 40
// and meets WordHunter.
void AchievementProgress::Add(const std::string& key, int amount) {
    if (amount <= 0) return;
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + amount);
    PlayerPrefs::Save();
}

bool AchievementProgress::IsRaceAlreadyCounted(std::string_view matchId) {
    if (matchId.empty()) return false;
    return PlayerPrefs::GetString(LastRaceMatchIdKey, "") == matchId;
}

void AchievementProgress::MarkRaceCounted(std::string_view matchId) {
    if (matchId.empty()) return;
    PlayerPrefs::SetString(LastRaceMatchIdKey, std::string(matchId));
    PlayerPrefs::Save();
}

// WarmUp gives "ACH_SENT_WarmUp". Changing a name in AchievementTypeName would lose the flag
// already stored under the old one.
std::string AchievementProgress::UnlockSentKey(AchievementType type) {
    return std::string(UnlockSentPrefix) + std::string(AchievementTypeName(type));
}

bool AchievementProgress::IsUnlockSent(AchievementType type) { return PlayerPrefs::GetInt(UnlockSentKey(type), 0) == 1; }

void AchievementProgress::MarkUnlockSent(AchievementType type) {
    PlayerPrefs::SetInt(UnlockSentKey(type), 1);
    PlayerPrefs::Save();
}

void AchievementProgress::ResetAll() {
    for (const char* key : {PuzzleWordsKey, ExtraWordsKey, DailyPuzzlesKey, RaceWinsKey, LastRaceMatchIdKey}) {
        PlayerPrefs::DeleteKey(key);
    }
    for (AchievementType type : kAllAchievementTypes) PlayerPrefs::DeleteKey(UnlockSentKey(type));
    // Each id stands for two entries, for example "achievement_warm_up" and
    // "achievement_warm_up_progress".
    for (const char* id : AchievementIds::AllIosIds) {
        PlayerPrefs::DeleteKey(id);
        PlayerPrefs::DeleteKey(std::string(id) + "_progress");
    }
    // One save covers all the deletions above.
    PlayerPrefs::Save();
}
