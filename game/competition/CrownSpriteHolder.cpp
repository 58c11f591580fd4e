#include "game/competition/CrownSpriteHolder.h"

#include "game/competition/TournamentController.h"

namespace Tournament {

const std::vector<int>& CrownSpriteHolder::DefaultCrownPoints() {
    static const std::vector<int> points = {20, 60, 100, 140, 180, 220, 260, 300, 340, 380, 420, 460, 500, 600, 700};
    return points;
}

int CrownSpriteHolder::CalculateCrownIndex(int crownPoint, const std::vector<int>& milestones) {
    if (milestones.empty() || crownPoint < milestones.front()) return -1;
    for (int i = static_cast<int>(milestones.size()) - 1; i >= 0; --i) {
        if (milestones[static_cast<size_t>(i)] <= crownPoint) return i;
    }
    return -1;
}

int CrownSpriteHolder::CalculateCrownIndex(int crownPoint) const {
    auto controller = TournamentController::instance();
    return CalculateCrownIndex(crownPoint, controller ? controller->ScrollCrownPoints : DefaultCrownPoints());
}

std::string CrownSpriteHolder::ProfileCrownSpriteName(TournamentSeason season, int crownIndex) {
    return std::string(ToString(season)) + "_Profile_" + std::to_string(crownIndex + 1);
}

std::string CrownSpriteHolder::ScrollCrownSpriteName(TournamentSeason season, int crownIndex) {
    return std::string(ToString(season)) + "_Scroll_" + std::to_string(crownIndex + 1);
}

}  // namespace Tournament
