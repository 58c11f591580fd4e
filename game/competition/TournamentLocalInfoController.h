#pragma once
// The tournament's one stored flag for its level-end screens: whether the season's screen was
// already queued after the player's first level in a running tournament. Written once and kept.

namespace Tournament {

class TournamentLocalInfoController {
public:
    static constexpr const char* TOURNAMENT_FIRST_TIME_JOIN_POPUP_LEVEL = "TournamentFirstTimeJoinPopupLevelSdsfsasf54354";

    // Stores the flag and saves the store at once.
    static void SetFirstTimeJoinPopupLevel();
    // True while the flag is not stored and the player is in a running tournament.
    static bool GetFirstTimeJoinPopupLevel();
};

}  // namespace Tournament
