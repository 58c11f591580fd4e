/*
 * Turns crown points into a milestone index and an index into the path of a shipped picture. The
 * tournament controller supplies milestones and season when it exists; otherwise the built-in
 * defaults are used. Picture lookups go through one check that the resource exists, so a missing
 * picture ends as a logged error and an empty result.
 */
#include "game/competition/CrownSpriteHolder.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/competition/TournamentController.h"

namespace Tournament {

const std::vector<int>& CrownSpriteHolder::DefaultCrownPoints() {
    static const std::vector<int> points = {20, 60, 100, 140, 180, 220, 260, 300, 340, 380, 420, 460, 500, 600, 700};
    return points;
}

// Searches from the top down, so the list must be in ascending order. With the default milestones
// 150 passes over 180 and stops at 140, giving index 3; 19 gives -1. After the guard, index 0
// matches at the latest.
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

namespace {

constexpr const char* kPlainCrown = "Home/crown.svg";

// Returns the resource path, for example "Crowns/Winter_Profile_1.svg", once Locate has found it.
std::optional<std::string> Shipped(const std::string& name) {
    const std::string sprite = std::string(CrownSpriteHolder::kCrownFolder) + name + ".svg";
    if (Engine::Resources::Locate(sprite).empty()) {
        Engine::Log::ErrorF(CrownSpriteHolder::kMissingPictureLog, name);
        return std::nullopt;
    }
    return sprite;
}

}  // namespace

TournamentSeason CrownSpriteHolder::CurrentSeason() {
    auto controller = TournamentController::instance();
    return controller ? controller->Season : kDefaultSeason;
}

std::optional<std::string> CrownSpriteHolder::ProfileCrownSprite(TournamentSeason season, int crownIndex) {
    if (crownIndex < 0) return std::nullopt;
    return Shipped(ProfileCrownSpriteName(season, crownIndex));
}

// Despite the name, the argument is a milestone index, as CalculateCrownIndex returns it, and not
// a points total.
std::optional<std::string> CrownSpriteHolder::GetProfileCrownSpriteByCrownPoint(int crownIndex) {
    return ProfileCrownSprite(CurrentSeason(), crownIndex);
}

std::optional<std::string> CrownSpriteHolder::GetScrollCrownSpriteByCrownPoint(TournamentSeason season, int crownIndex) {
    if (crownIndex < 0) return std::nullopt;
    const std::string name = ScrollCrownSpriteName(season, crownIndex);
    Engine::Log::Info(name + kLoadingLogSuffix);
    return Shipped(name);
}

std::vector<std::string> CrownSpriteHolder::ProfileCrownSprites() {
    auto controller = TournamentController::instance();
    const size_t count = (controller ? controller->ScrollCrownPoints : DefaultCrownPoints()).size();
    std::vector<std::string> sprites;
    // A missing picture is replaced rather than skipped, so a position in the list stays equal to
    // the milestone index.
    for (size_t i = 0; i < count; ++i) sprites.push_back(GetProfileCrownSpriteByCrownPoint(static_cast<int>(i)).value_or(kPlainCrown));
    return sprites;
}

}  // namespace Tournament
