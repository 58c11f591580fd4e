#pragma once
// The crowns a player's crown points earn: the milestone a total has reached, and the crown
// pictures of each season in the profile style (profile button, granted-crown flight, the
// tournament screen's standings and strip) and the scroll style (season panels, leaderboard
// rows). The pictures ship with the game under assets/Crowns/, one per season, style and
// milestone; every call looks its picture up afresh.

#include "game/competition/TournamentRecords.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <optional>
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

    static constexpr const char* kCrownFolder = "Crowns/";
    // The season of the pictures before a tournament controller says (the controller's own default).
    static constexpr TournamentSeason kDefaultSeason = TournamentSeason::Spring;
    static TournamentSeason CurrentSeason();
    static constexpr const char* kMissingPictureLog = "crown picture {} could not be loaded: the game ships none";
    // The profile-style picture of crown `crownIndex` for the tournament's current season; none for an index below 0 or a picture
    // the game does not ship, which the caller hides.
    static std::optional<std::string> GetProfileCrownSpriteByCrownPoint(int crownIndex);
    static std::optional<std::string> ProfileCrownSprite(TournamentSeason season, int crownIndex);
    // The scroll-style picture of crown `crownIndex` for a season, the same way.
    static std::optional<std::string> GetScrollCrownSpriteByCrownPoint(TournamentSeason season, int crownIndex);
    // The profile-style pictures of every milestone of the current season, in milestone order
    // (a milestone without a picture gets the plain crown): the tournament screen's list.
    static std::vector<std::string> ProfileCrownSprites();
};

}  // namespace Tournament
