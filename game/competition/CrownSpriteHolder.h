#pragma once
// The crowns a player's crown points earn: the milestone a total has reached, and the names of
// the crown pictures of each season in the profile and scroll styles.

#include "game/competition/TournamentRecords.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <string>
#include <vector>

namespace Tournament {

class CrownSpriteHolder : public SingletonBehaviour<CrownSpriteHolder> {
public:
    static constexpr const char* kLoadingLogSuffix = " isteniryor";
    // The default milestones (steps of 40 from 20 to 500, then 600 and 700).
    static const std::vector<int>& DefaultCrownPoints();

    // The 0-based index of the highest milestone reached, -1 below the first.
    static int CalculateCrownIndex(int crownPoint, const std::vector<int>& milestones);
    int CalculateCrownIndex(int crownPoint) const;
    // "Winter_Profile_1", "Fall_Scroll_15": season, style, crown number (index + 1).
    static std::string ProfileCrownSpriteName(TournamentSeason season, int crownIndex);
    static std::string ScrollCrownSpriteName(TournamentSeason season, int crownIndex);
};

}  // namespace Tournament
