/*
 * Pairs one stored flag with the live tournament status, so the getter's answer depends on both.
 */
#include "game/competition/TournamentLocalInfoController.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/competition/TournamentController.h"

namespace Tournament {

void TournamentLocalInfoController::SetFirstTimeJoinPopupLevel() {
    Engine::PlayerPrefs::SetInt(TOURNAMENT_FIRST_TIME_JOIN_POPUP_LEVEL, 1);
    Engine::PlayerPrefs::Save();
}

bool TournamentLocalInfoController::GetFirstTimeJoinPopupLevel() {
    auto controller = TournamentController::instance();
    // Without a controller instance this is false, so the getter says false even while the flag is
    // unset.
    const bool playing = controller && controller->TournamentInfo.TournamentStatus == TournamentStatus::Playing;
    return Engine::PlayerPrefs::GetInt(TOURNAMENT_FIRST_TIME_JOIN_POPUP_LEVEL, 0) != 1 && playing;
}

}  // namespace Tournament
