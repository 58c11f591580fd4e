/*
 * Settles the new-user flag at start from the highest puzzle index and the stored flag, and works
 * out play time from a stored total plus this run's clock.
 */
#include "game/core/util/PlayingTimeHelper.h"

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"

void PlayingTimeHelper::Start() {
    if (GameDataController::instance()->HighestPuzzleIndex != 0) {
        *s_isNewUser = Engine::PlayerPrefs::GetInt(kIsNewUserKey, 0) == 1;
    } else {
        Engine::PlayerPrefs::SetInt(kIsNewUserKey, 1);
        Engine::PlayerPrefs::Save();
        *s_isNewUser = true;
    }
}

int PlayingTimeHelper::CalculatePlayTime() {
    return Engine::PlayerPrefs::GetInt(kPlayTimeKey, 0) + static_cast<int>(Engine::Time::time());
}

// Meant to run once, as the run ends: the sum becomes the new stored total, so with 100 stored and
// 50 seconds played, one call writes 150 and a second would write 200.
void PlayingTimeHelper::SavePlayTime() { Engine::PlayerPrefs::SetInt(kPlayTimeKey, CalculatePlayTime()); }

bool PlayingTimeHelper::IsTimeUp(int minute) {
    if (!*s_isNewUser) return true;
    // Strictly greater: for 5 minutes, 300 seconds is not yet up and 301 is.
    return CalculatePlayTime() > minute * 60;
}
